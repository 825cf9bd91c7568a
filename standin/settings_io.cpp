// Reading checks the file's kind before opening it and again on the open descriptor, which is
// opened without blocking, so a named pipe or /dev/zero can neither hang nor flood a start.
// Saving resolves symbolic links by hand, so the user's link stays and its target is replaced
// in the target's own folder (a rename cannot cross file systems). Each save makes a temporary
// file of its own, "<target>.saving.<pid>.<n>", created exclusively and locked (flock) until it
// has been renamed, so saves of two processes through links to one file never write each
// other's. A save killed halfway leaves its file; a later start removes it once the process
// named in it is gone and nobody holds its lock: the pid spares a writer between its create and
// its lock, the lock a writer whose pid means another process here (another pid namespace).
#include "settings_io.h"

#include "hostkit/saving_name.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin::detail {

namespace {

// Linux gives up after 40 links too.
constexpr int MAX_LINKS = 40;

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

std::string notRegular(mode_t mode) {
    return "it is " + kindOf(mode) + ", not a regular file";
}

FileRead failed(std::string reason) {
    FileRead result;
    result.outcome = FileRead::Failed;
    result.reason = std::move(reason);
    return result;
}

std::string folderOf(const std::string &path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> readLink(const std::string &path) {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (std::size_t(got) < buffer.size()) {
            buffer.resize(std::size_t(got));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool writeAll(int fd, const char *data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t wrote = write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote == 0)
            errno = EIO;
        if (wrote <= 0)
            return false;
        done += std::size_t(wrote);
    }
    return true;
}

bool injected(std::optional<SettingsWriteStep> fault, SettingsWriteStep step, int error) {
    if (fault != step)
        return false;
    errno = error;
    return true;
}

std::string because(const std::string &what) {
    return what + ": " + std::strerror(errno);
}

// The rename is on disk only once its folder is; a failure here cannot undo the save.
void syncFolder(const std::string &target) {
    std::string folder = folderOf(target);
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

bool processGone(long pid) {
    return pid != long(getpid()) && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Removed only while its lock is ours and the name still means the file locked.
void removeUnlocked(const std::string &path) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened, named;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        unlink(path.c_str());
    close(fd);
}

// A temporary name no other save has: the pid tells processes apart, the count saves of one.
int createTemporary(const std::string &target, std::string &temporary) {
    static std::uint64_t count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = hostkit::savingName(target, std::uint32_t(getpid()), count++);
        int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

FileRead readSettingsFile(const std::string &path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? FileRead{} : failed(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return failed(notRegular(status.st_mode));
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileRead{} : failed(std::strerror(errno));
    // The path may have been swapped for something else between the two looks.
    std::optional<std::string> refusal;
    if (fstat(fd, &status) != 0)
        refusal = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        refusal = notRegular(status.st_mode);
    if (refusal) {
        close(fd);
        return failed(*refusal);
    }
    FileRead result;
    result.outcome = FileRead::Read;
    result.mode = unsigned(status.st_mode & 07777);
    result.readOnly = (status.st_mode & 0222) == 0;
    result.text.reserve(std::size_t(status.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result = failed(std::strerror(errno));
            break;
        }
        if (got == 0)
            break;
        result.text.append(buffer, std::size_t(got));
    }
    close(fd);
    return result;
}

std::optional<std::string> saveTarget(const std::string &path, std::string &reason) {
    std::string current = path;
    for (int links = 0; links <= MAX_LINKS; ++links) {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::optional<std::string> link = readLink(current);
        if (!link) {
            reason = because("cannot read the link " + current);
            return std::nullopt;
        }
        current = !link->empty() && (*link)[0] == '/' ? *link : folderOf(current) + *link;
    }
    reason = path + ": too many levels of symbolic links";
    return std::nullopt;
}

void removeLeftovers(const std::string &path) {
    std::string ignored;
    std::optional<std::string> target = saveTarget(path, ignored);
    if (!target)
        return;
    std::string folder = folderOf(*target);
    std::string base = target->substr(folder.size());
    DIR *listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    while (const dirent *entry = readdir(listing)) {
        const std::uint32_t pid = hostkit::savingPid(entry->d_name, base);
        if (pid > 0 && processGone(long(pid)))
            removeUnlocked(folder + entry->d_name);
    }
    closedir(listing);
}

bool replaceSettingsFile(const std::string &target, const std::string &text,
                         std::optional<unsigned> mode, std::optional<SettingsWriteStep> fault,
                         std::string &reason) {
    std::string temporary = hostkit::savingName(target, std::uint32_t(getpid()), 0);
    int fd =
        injected(fault, SettingsWriteStep::Open, EACCES) ? -1 : createTemporary(target, temporary);
    if (fd < 0) {
        reason = because("cannot create " + temporary);
        return false;
    }
    if (mode)
        fchmod(fd, mode_t(*mode));
    bool ok = true;
    // A failed write leaves half of the text behind, as a full disk would.
    if (injected(fault, SettingsWriteStep::Write, ENOSPC)) {
        writeAll(fd, text.data(), text.size() / 2);
        errno = ENOSPC;
        ok = false;
    } else if (!writeAll(fd, text.data(), text.size())) {
        ok = false;
    }
    if (!ok)
        reason = because("cannot write " + temporary);
    if (ok && (injected(fault, SettingsWriteStep::Flush, EIO) || fsync(fd) != 0)) {
        reason = because("cannot write " + temporary + " to the disk");
        ok = false;
    }
    // Renamed while still open, so the lock holds until the name is gone.
    if (ok && (injected(fault, SettingsWriteStep::Rename, EIO) ||
               std::rename(temporary.c_str(), target.c_str()) != 0)) {
        reason = because("cannot rename " + temporary + " to " + target);
        ok = false;
    }
    if (!ok)
        unlink(temporary.c_str());
    close(fd); // the text is on the disk already: a late error here loses nothing
    if (!ok)
        return false;
    syncFolder(target);
    return true;
}

} // namespace standin::detail
