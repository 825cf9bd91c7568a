// LoadLibrary and GetProcAddress under the host kit's loading rules. The path is made full
// first: the plug-in finds its settings file beside the module through the name it was loaded
// by.
#include "plugin_module.h"

namespace {

std::string fullPath(const std::string &path) {
    char full[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // When the buffer is too small the call returns the size it needs, which is not below sizeof
    // full; the path is then used as given.
    return length > 0 && length < sizeof full ? full : path;
}

hostkit::PathKind kindOf(const std::string &path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return hostkit::PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? hostkit::PathKind::Folder
                                                   : hostkit::PathKind::File;
}

// Gives null on failure, with the error code read at once, before another call can change it.
// reason is not written on success.
void *open(const std::string &path, std::string &reason) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module)
        reason = "error " + std::to_string(GetLastError());
    return module;
}

hostkit::ModuleExport find(void *module, const char *name) {
    return reinterpret_cast<hostkit::ModuleExport>(
        GetProcAddress(static_cast<HMODULE>(module), name));
}

void close(void *module) {
    FreeLibrary(static_cast<HMODULE>(module));
}

// Filled by position, so the order must match the fields of ModuleCalls.
const hostkit::ModuleCalls WIN32_MODULES{
    "Verdantile.dll", '\\', fullPath, kindOf, open, find, close};

} // namespace

// The reset comes first, so after a failure handle and the three function pointers are null, even
// if module was in use before.
bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error) {
    module = PluginModule{};
    if (!hostkit::loadModule(WIN32_MODULES, path, module.loaded, error))
        return false;
    module.handle = static_cast<HMODULE>(module.loaded.handle);
    // The kit holds the exports under a general function type; these casts restore the signatures,
    // which must match the library's, calling convention included.
    module.beginPlugin = reinterpret_cast<int(__cdecl *)(HINSTANCE)>(module.loaded.beginPlugin);
    module.endPlugin = reinterpret_cast<void(__cdecl *)(HINSTANCE)>(module.loaded.endPlugin);
    module.pluginInfo = reinterpret_cast<const char *(__cdecl *)(int)>(module.loaded.pluginInfo);
    return true;
}

void unloadPluginModule(PluginModule &module) {
    hostkit::unloadModule(WIN32_MODULES, module.loaded);
    // Drops the pointers into the library, which are no longer valid once it is unloaded.
    module = PluginModule{};
}
