// flock rather than fcntl locks: an fcntl lock belongs to the process and vanishes when any of
// its descriptors for the folder closes (the stand-in opens files there all the time).
#include "folder_lock.h"
#include "hostkit/quoted.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

LockResult lockPluginFolder(const std::string &modulePath, FolderLock &lock, std::string &error) {
    return lockFolder(std::filesystem::path(modulePath).parent_path().string(), lock, error);
}

LockResult lockFolder(const std::string &folder, FolderLock &lock, std::string &error) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot lock the plug-in folder " + hostkit::spelledOut(folder) + ": " +
                std::strerror(errno);
        return LockResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(fd);
        if (reason == EWOULDBLOCK) {
            error = "the plug-in folder " + hostkit::spelledOut(folder) +
                    " is in use by another verdantile-shell";
            return LockResult::Busy;
        }
        error = "cannot lock the plug-in folder " + hostkit::spelledOut(folder) + ": " +
                std::strerror(reason);
        return LockResult::Unavailable;
    }
    lock.fd = fd;
    return LockResult::Locked;
}

void unlockPluginFolder(FolderLock &lock) {
    if (lock.fd >= 0)
        close(lock.fd);
    lock.fd = -1;
}
