// dlopen with RTLD_NOW, so a platform call the stand-in lacks fails here, at load, rather than
// in the middle of a run. The path is made absolute first: dlopen would search the library path
// for a bare name, and the module's own settings path comes from what we register.
#include "plugin_module.h"

#include "standin/control.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace {

const char MODULE_FILE_NAME[] = "Verdantile.so";

std::string absoluteModulePath(const std::string &path) {
    std::error_code ignored;
    std::filesystem::path module = std::filesystem::absolute(path, ignored);
    if (std::filesystem::is_directory(module, ignored))
        module /= MODULE_FILE_NAME;
    return module.lexically_normal().string();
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
