// The path is made full first: the plug-in finds its settings file beside the module through
// the name it was loaded by.
#include "plugin_module.h"

namespace {

const char MODULE_FILE_NAME[] = "Verdantile.dll";

std::string fullModulePath(const std::string &path) {
    char full[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    std::string result = length > 0 && length < sizeof full ? full : path;
    DWORD attributes = GetFileAttributesA(result.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (!result.empty() && result.back() != '\\')
            result += '\\';
        result += MODULE_FILE_NAME;
    }
    return result;
}

template <typename Function> bool findExport(HMODULE module, const char *name, Function &function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    return function != nullptr;
}

} // namespace

bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error) {
    module = PluginModule{};
    const std::string full = fullModulePath(path);
    DWORD attributes = GetFileAttributesA(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "no plug-in module at " + full;
        return false;
    }
    module.handle = LoadLibraryA(full.c_str());
    if (!module.handle) {
        error = "cannot load " + full + ": error " + std::to_string(GetLastError());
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
        error = full + " does not export " + missing;
        unloadPluginModule(module);
        return false;
    }
    return true;
}

void unloadPluginModule(PluginModule &module) {
    if (module.handle)
        FreeLibrary(module.handle);
    module = PluginModule{};
}
