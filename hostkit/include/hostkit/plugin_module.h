// Loading the plug-in module as the desktop shell does: by path, or from a folder by its file
// name, and only when it has all three exports. Each shell supplies its loader's calls.
#pragma once

#include <string>

namespace hostkit {

// An export's address; the shell casts it to the function type and calling convention it has.
using ModuleExport = void (*)();

enum class PathKind { Missing, File, Folder };

struct ModuleCalls {
    const char *fileName; // looked for in a folder given as the path
    char separator;       // put between a folder and the file name
    // The path made full and plain: the plug-in finds its settings beside itself through the
    // name it was loaded by, and a bare name would be searched for on the library path.
    std::string (*fullPath)(const std::string &path);
    PathKind (*kindOf)(const std::string &path);
    // Null with the reason set when the system will not load it.
    void *(*open)(const std::string &path, std::string &reason);
    ModuleExport (*find)(void *module, const char *name);
    void (*close)(void *module);
};

struct LoadedModule {
    void *handle = nullptr;
    std::string path; // full
    ModuleExport beginPlugin = nullptr;
    ModuleExport endPlugin = nullptr;
    ModuleExport pluginInfo = nullptr;
};

// The module's full path: the path itself, or the module file inside it when it is a folder.
std::string modulePath(const ModuleCalls &calls, const std::string &path);
// False with a one-line reason naming the file when it cannot be loaded or lacks an export;
// nothing stays loaded then.
bool loadModule(const ModuleCalls &calls, const std::string &path, LoadedModule &module,
                std::string &error);
void unloadModule(const ModuleCalls &calls, LoadedModule &module);

} // namespace hostkit
