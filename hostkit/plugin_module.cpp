// The shared part of loading the plug-in: where the module is, whether it is a file, and that
// it exports the three functions the shell calls; each shell's loader opens and closes it.
// The exports are looked up in a fixed order, so the one named missing is always the first.
#include "hostkit/plugin_module.h"

#include "hostkit/quoted.h"

#include <iterator>

namespace hostkit {

namespace {

const char *const EXPORT_NAMES[] = {"beginPlugin", "endPlugin", "pluginInfo"};

} // namespace

std::string modulePath(const ModuleCalls &calls, const std::string &path) {
    std::string full = calls.fullPath(path);
    if (calls.kindOf(full) != PathKind::Folder)
        return full;
    if (full.empty() || full.back() != calls.separator)
        full += calls.separator;
    return full + calls.fileName;
}

bool loadModule(const ModuleCalls &calls, const std::string &path, LoadedModule &module,
                std::string &error) {
    module = LoadedModule{};
    module.path = modulePath(calls, path);
    if (calls.kindOf(module.path) != PathKind::File) {
        error = "no plug-in module at " + spelledOut(module.path);
        return false;
    }
    std::string reason;
    module.handle = calls.open(module.path, reason);
    if (!module.handle) {
        error = "cannot load " + spelledOut(module.path) + ": " +
                (reason.empty() ? "unknown reason" : spelledOut(reason));
        return false;
    }
    ModuleExport *slots[] = {&module.beginPlugin, &module.endPlugin, &module.pluginInfo};
    for (std::size_t i = 0; i < std::size(EXPORT_NAMES); ++i) {
        *slots[i] = calls.find(module.handle, EXPORT_NAMES[i]);
        if (!*slots[i]) {
            error = spelledOut(module.path) + " does not export " + EXPORT_NAMES[i];
            unloadModule(calls, module);
            return false;
        }
    }
    return true;
}

void unloadModule(const ModuleCalls &calls, LoadedModule &module) {
    if (module.handle)
        calls.close(module.handle);
    module = LoadedModule{};
}

} // namespace hostkit
