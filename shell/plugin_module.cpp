// dlopen with RTLD_NOW, so a platform call the stand-in lacks fails here, at load, rather than
// in the middle of a run. Finding the module and checking its exports is the host kit's; this
// file gives it the POSIX calls and registers the loaded module with the stand-in.
#include "plugin_module.h"

#include "standin/process.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace {

std::string fullPath(const std::string &path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

hostkit::PathKind kindOf(const std::string &path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return hostkit::PathKind::Folder;
    return std::filesystem::is_regular_file(path, ignored) ? hostkit::PathKind::File
                                                           : hostkit::PathKind::Missing;
}

void *open(const std::string &path, std::string &reason) {
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        reason = why ? why : "";
    }
    return handle;
}

hostkit::ModuleExport find(void *module, const char *name) {
    return reinterpret_cast<hostkit::ModuleExport>(dlsym(module, name));
}

void close(void *module) {
    dlclose(module);
}

const hostkit::ModuleCalls POSIX_MODULES{"Verdantile.so", '/', fullPath, kindOf, open, find, close};

} // namespace

bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error) {
    module = PluginModule{};
    if (!hostkit::loadModule(POSIX_MODULES, path, module.loaded, error))
        return false;
    module.path = module.loaded.path;
    module.beginPlugin = reinterpret_cast<int (*)(HINSTANCE)>(module.loaded.beginPlugin);
    module.endPlugin = reinterpret_cast<void (*)(HINSTANCE)>(module.loaded.endPlugin);
    module.pluginInfo = reinterpret_cast<const char *(*)(int)>(module.loaded.pluginInfo);
    module.instance = standin::registerModule(module.path);
    return true;
}

void unloadPluginModule(PluginModule &module) {
    hostkit::unloadModule(POSIX_MODULES, module.loaded);
    module = PluginModule{};
}
