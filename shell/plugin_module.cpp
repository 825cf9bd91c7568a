// dlopen with RTLD_NOW, so a platform call the stand-in lacks fails here, at load, rather than
// in the middle of a run. Finding the module and checking its exports is the host kit's; this
// file gives it the POSIX calls and registers the loaded module with the stand-in. Before the
// load, the module file and both folders it is reached through (the one its name is in, where
// a link to it may be, and the one the file really is in) must be fit to hold code
// (trusted_code.h); the file is checked on an open descriptor and loaded by its real path, and
// a load whose path no longer names the file checked is undone.
#include "plugin_module.h"
#include "trusted_code.h"

#include "standin/process.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

std::string folderOf(const std::string &path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "/" : folder;
}

bool sameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The module's real path once the file and its folders are fit to hold code; empty with the
// reason otherwise. `checked` is the file as it was checked.
std::string trustedModule(const std::string &path, struct stat &checked, std::string &reason) {
    if (!trustedFolder(folderOf(path), reason))
        return "";
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
        reason = std::strerror(errno);
        return "";
    }
    const std::string real = resolved;
    const int fd = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &checked) != 0) {
        reason = "cannot open " + real + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return "";
    }
    ::close(fd);
    if (!S_ISREG(checked.st_mode)) {
        reason = real + " is not a regular file";
        return "";
    }
    reason = untrustedBecause(checked, real);
    if (!reason.empty() || !trustedFolder(folderOf(real), reason))
        return "";
    return real;
}

void *open(const std::string &path, std::string &reason) {
    struct stat checked;
    const std::string real = trustedModule(path, checked, reason);
    if (real.empty())
        return nullptr;
    void *handle = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        reason = why ? why : "";
        return nullptr;
    }
    struct stat loaded;
    if (stat(real.c_str(), &loaded) != 0 || !sameFile(loaded, checked)) {
        dlclose(handle);
        reason = real + " was replaced while it was loaded";
        return nullptr;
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
