// The folder is checked with lstat, not followed: a link there, a folder of another user or one
// others may enter would let them reach or replace the socket. The name is FNV-1a over the
// device and inode numbers, sixteen hex digits, so its length never depends on the folder.
#include "control_path.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool controlFolder(bool make, std::string &folder, std::string &error) {
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') {
        error = "XDG_RUNTIME_DIR is not set";
        return false;
    }
    folder = std::string(runtime) + "/verdantile";
    if (make && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) {
        error = "cannot use " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
        error = folder + " is not a folder of this user's that only this user may enter";
        return false;
    }
    return true;
}

std::string controlSocketPath(const std::string &controlFolder, dev_t device, ino_t inode) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    auto mix = [&hash](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 0x100000001b3ULL;
        }
    };
    mix(std::uint64_t(device));
    mix(std::uint64_t(inode));
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.sock", static_cast<unsigned long long>(hash));
    return controlFolder + name;
}

bool peerMaySend(uid_t peer, uid_t self) {
    return peer == self || peer == 0;
}
