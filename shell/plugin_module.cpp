// dlopen with RTLD_NOW, so a platform call the stand-in lacks fails here, at load, rather than
// in the middle of a run. The path is made absolute first: dlopen would search the library path
// for a bare name, and the module's own settings path comes from what we register.
#include "plugin_module.h"

#include "standin/control.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace {

const char moduleFileName[] = "Verdantile.so";

std::string absoluteModulePath(const std::string &path) {
    std::error_code ignored;
    std::filesystem::path module = std::filesystem::absolute(path, ignored);
    if (std::filesystem::is_directory(module, ignored))
        module /= moduleFileName;
    return module.lexically_normal().string();
}

// The plug-in keeps its module's path and its settings file's path in 260-byte buffers, as on
// Windows; a longer path would be cut and the settings written somewhere else entirely.
constexpr std::size_t longestPath = 259;

bool fitsModulePath(const std::string &path) {
    const std::size_t folder = path.rfind('/') + 1;
    return path.size() <= longestPath && folder + std::strlen("Verdantile.rc") <= longestPath;
}

template <typename Function> bool findExport(void *handle, const char *name, Function &function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error) {
    module = PluginModule{};
    module.path = absoluteModulePath(path);
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(module.path, ignored)) {
        error = "no plug-in module at " + module.path;
        return false;
    }
    if (!fitsModulePath(module.path)) {
        error = module.path + ": the path is too long for the plug-in (at most " +
                std::to_string(longestPath) + " characters, its settings file's too)";
        return false;
    }
    module.handle = dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) {
        const char *reason = dlerror();
        error = "cannot load " + module.path + ": " + (reason ? reason : "unknown reason");
        return false;
    }
    const char *missing = nullptr;
    if (!findExport(module.handle, "beginPlugin", module.beginPlugin))
        missing = "beginPlugin";
    else if (!findExport(module.handle, "endPlugin", module.endPlugin))
        missing = "endPlugin";
    else if (!findExport(module.handle, "pluginInfo", module.pluginInfo))
        missing = "pluginInfo";
    if (missing) {
        error = module.path + " does not export " + missing;
        unloadPluginModule(module);
        return false;
    }
    module.instance = standin::registerModule(module.path);
    return true;
}

void unloadPluginModule(PluginModule &module) {
    if (module.handle)
        dlclose(module.handle);
    module = PluginModule{};
}
