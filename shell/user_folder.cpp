// An installed verdantile-shell finds its install folders by paths relative to its own
// executable (/proc/self/exe), so an install or an unpacked package works wherever its root
// is, and nothing else: no path of the build is compiled in. The user's folder is where the
// plug-in writes its settings, so it can never be the read-only install folder: each start
// copies in what the user lacks. The folder is opened once and every file is written through
// that descriptor as the settings save writes: a temporary name of this process's own, created
// exclusively without following a link, synced, then renamed over the module (a shell still
// running the old one keeps it intact) or linked to a pattern's name only where nothing has
// it. Every other file is left alone once present (a symbolic link too), so edited patterns and
// the settings survive upgrades. A copy killed halfway leaves its temporary file, which a later
// start removes once the process named in it is gone.
#include "user_folder.h"
#include "trusted_code.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char MODULE_NAME[] = "Verdantile.so";
const char COPYING[] = ".copying.";

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
};

std::string because(const std::string &what) {
    return what + ": " + std::strerror(errno);
}

bool userDataHome(fs::path &home, std::string &error) {
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        home = xdg;
        return true;
    }
    const char *user = std::getenv("HOME");
    if (!user || *user != '/') {
        error = "neither XDG_DATA_HOME nor HOME names a folder for the plug-in's files";
        return false;
    }
    home = fs::path(user) / ".local" / "share";
    return true;
}

bool writeAll(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        ssize_t wrote = write(fd, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote == 0)
            errno = EIO;
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= std::size_t(wrote);
    }
    return true;
}

// Reads up to `size` bytes, fewer only at the end of the file; -1 on an error.
ssize_t readFull(int fd, char *data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return ssize_t(got);
}

bool sameContents(int a, int b) {
    char left[65536], right[65536];
    for (;;) {
        ssize_t l = readFull(a, left, sizeof left), r = readFull(b, right, sizeof right);
        if (l < 0 || l != r || std::memcmp(left, right, std::size_t(l)) != 0)
            return false;
        if (l == 0)
            return true;
    }
}

// Whether the folder's `name` is a regular file (not a link) holding what `source` holds.
bool alreadyThere(int folder, const char *name, int source) {
    Descriptor target(openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    bool same = target.fd >= 0 && fstat(target.fd, &info) == 0 && S_ISREG(info.st_mode) &&
                sameContents(source, target.fd);
    lseek(source, 0, SEEK_SET);
    return same;
}

// A name no other writer has: the pid tells processes apart, the count the files of one.
int createTemporary(int folder, const std::string &name, mode_t mode, std::string &temporary) {
    static unsigned long count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = "." + name + COPYING + std::to_string(getpid()) + "." + std::to_string(count++);
        int fd = openat(folder, temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

enum class Place { Replace, OnlyWhereMissing };

// Copies `source` (open, at its start) into the folder as `name`; false with errno set.
bool copyInto(int source, mode_t mode, int folder, const std::string &name, Place place) {
    std::string temporary;
    Descriptor out(createTemporary(folder, name, mode, temporary));
    if (out.fd < 0)
        return false;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = readFull(source, buffer, sizeof buffer)) > 0)
        if (!writeAll(out.fd, buffer, std::size_t(got)))
            break;
    bool written = got == 0 && fsync(out.fd) == 0;
    int reason = errno;
    const int fd = out.fd;
    out.fd = -1;
    if (close(fd) != 0 && written) {
        written = false;
        reason = errno;
    }
    bool placed = false;
    if (written && place == Place::Replace)
        placed = renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    else if (written) // a file of that name made meanwhile is the user's, and stays
        placed = linkat(folder, temporary.c_str(), folder, name.c_str(), 0) == 0 || errno == EEXIST;
    if (written)
        reason = errno;
    if (!placed || place == Place::OnlyWhereMissing)
        unlinkat(folder, temporary.c_str(), 0);
    errno = reason;
    return placed;
}

// The pid in a temporary name this scheme gives, or 0 for any other name.
long copyingPid(const std::string &name) {
    const std::size_t at = name.rfind(COPYING);
    if (name.empty() || name[0] != '.' || at == std::string::npos)
        return 0;
    const std::size_t from = at + sizeof COPYING - 1, dot = name.find('.', from);
    auto digits = [&](std::size_t begin, std::size_t end) {
        return end > begin && end - begin <= 9 &&
               name.find_first_not_of("0123456789", begin) >= end;
    };
    if (dot == std::string::npos || !digits(from, dot) || !digits(dot + 1, name.size()))
        return 0;
    return std::strtol(name.c_str() + from, nullptr, 10);
}

// A duplicate shares the descriptor's place in the listing, hence the rewind.
DIR *listing(int folder) {
    const int copy = dup(folder);
    DIR *entries = copy >= 0 ? fdopendir(copy) : nullptr;
    if (entries)
        rewinddir(entries);
    else if (copy >= 0)
        close(copy);
    return entries;
}

bool isEmpty(int folder) {
    DIR *entries = listing(folder);
    if (!entries)
        return false;
    bool empty = true;
    while (const dirent *entry = readdir(entries))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            empty = false;
    closedir(entries);
    return empty;
}

void removeLeftovers(int folder) {
    DIR *entries = listing(folder);
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries)) {
        const long pid = copyingPid(entry->d_name);
        if (pid > 0 && pid != long(getpid()) && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

// Opens a file of an install folder for copying; -1 with the reason when it is not a plain
// file that can be read.
int openSource(const fs::path &path, mode_t &mode, std::string &error) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        error = because("cannot read " + path.string());
        if (fd >= 0)
            close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    mode = info.st_mode & 0755;
    return fd;
}

} // namespace

bool findInstallFolders(InstallFolders &folders, std::string &error) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find this program's own folder (/proc/self/exe: " + ec.message() +
                "): name the plug-in module with --plugin";
        return false;
    }
    const fs::path bin = exe.parent_path();
    folders.module = (bin / VERDANTILE_MODULE_FROM_BIN).lexically_normal().string();
    folders.patterns = (bin / VERDANTILE_PATTERNS_FROM_BIN).lexically_normal().string();
    const std::string module = folders.module + "/" + MODULE_NAME;
    struct stat info;
    if (stat(module.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the installed plug-in module " + module +
                " is missing: reinstall the program, or name a module with --plugin";
        return false;
    }
    std::string why = untrustedBecause(info, module);
    if (!why.empty() || !trustedFolder(folders.module, why)) {
        error = "refusing the installed plug-in module: " + why;
        return false;
    }
    return true;
}

std::string userFolderPath() {
    fs::path home;
    std::string error;
    return userDataHome(home, error) ? (home / "verdantile").string() : "";
}

bool openUserFolder(std::string &folder, bool &made, std::string &error) {
    fs::path home;
    if (!userDataHome(home, error))
        return false;
    const fs::path target = home / "verdantile";
    folder = target.string();
    std::error_code ec;
    fs::create_directories(home, ec);
    // Made here without write bits for others, whatever the umask: it will hold code.
    made = mkdir(folder.c_str(), 0755) == 0;
    struct stat info;
    if (!made && errno != EEXIST) {
        error = because("cannot make the plug-in folder " + folder);
        return false;
    }
    if (stat(folder.c_str(), &info) != 0) {
        error = because("cannot use the plug-in folder " + folder);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "cannot use the plug-in folder " + folder + ": it is not a folder";
        return false;
    }
    const std::string why = untrustedBecause(info, folder);
    if (!why.empty()) {
        error = "refusing the plug-in folder: " + why;
        return false;
    }
    return true;
}

bool fillUserFolder(const InstallFolders &from, const std::string &folder, bool &wasEmpty,
                    std::string &error) {
    Descriptor target(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info;
    if (target.fd < 0 || fstat(target.fd, &info) != 0) {
        error = because("cannot open the plug-in folder " + folder);
        return false;
    }
    std::string why = untrustedBecause(info, folder);
    if (!why.empty()) {
        error = "refusing the plug-in folder: " + why;
        return false;
    }
    removeLeftovers(target.fd);
    wasEmpty = isEmpty(target.fd);

    mode_t mode = 0;
    const fs::path module = fs::path(from.module) / MODULE_NAME;
    Descriptor source(openSource(module, mode, error));
    if (source.fd < 0) {
        if (error.empty())
            error = "the installed plug-in module " + module.string() + " is not a regular file";
        return false;
    }
    if (!alreadyThere(target.fd, MODULE_NAME, source.fd) &&
        !copyInto(source.fd, mode, target.fd, MODULE_NAME, Place::Replace)) {
        error = because("cannot put the plug-in module in " + folder);
        return false;
    }

    std::error_code ec;
    fs::directory_iterator files(from.patterns, ec);
    if (ec) {
        error = "cannot read the pattern folder " + from.patterns + ": " + ec.message();
        return false;
    }
    for (const fs::directory_entry &entry : files) {
        const std::string name = entry.path().filename().string();
        struct stat present;
        if (fstatat(target.fd, name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        Descriptor pattern(openSource(entry.path(), mode, error));
        if (pattern.fd < 0 && !error.empty())
            return false;
        if (pattern.fd >= 0 &&
            !copyInto(pattern.fd, mode, target.fd, name, Place::OnlyWhereMissing)) {
            error = because("cannot copy " + name + " into " + folder);
            return false;
        }
    }
    fsync(target.fd); // the renames are on disk once the folder is
    return true;
}
