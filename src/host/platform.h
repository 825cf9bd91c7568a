// The only place that knows which platform the plug-in is built for. Everything the plug-in
// calls outside the standard library is declared by the headers included here.
#pragma once

#ifdef _WIN32
#include <windows.h>
#define VERDANTILE_EXPORT __declspec(dllexport)
#else
#include "standin/win32.h"
// The module is built with hidden symbols: only the exports are seen by the shell.
#define VERDANTILE_EXPORT __attribute__((visibility("default")))
#endif

#include "host/shell_api.h"

#include <cstdio>

// openRegularFile opens a file for reading in binary mode only when it is a regular file on
// disk: a FIFO, a device or a folder is refused (null) as a missing file is, without blocking
// on the open.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

// Device names (CON, NUL, COM1, ...) open a device in any folder; only a disk file passes.
inline std::FILE *openRegularFile(const char *path) {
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
inline std::FILE *openRegularFile(const char *path) {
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
