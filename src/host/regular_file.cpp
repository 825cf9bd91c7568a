// A pattern file is read only when it is a regular file, so that nothing the user names can
// hold the plug-in waiting for input. Device names never get here (pattern_path refuses them
// before anything is opened); what is opened is still checked for its type, since a link, a
// FIFO or a folder can stand under any name.

#include "host/regular_file.h"

#include "platform/platform.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdint>

std::FILE *openRegularFile(const char *path) {
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE *file = _fdopen(fd, "rb");
    if (!file)
        _close(fd);
    return file;
}
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it changes nothing for the
// regular file that is then read.
std::FILE *openRegularFile(const char *path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    std::FILE *file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return file;
}
#endif
