// The kit's PNG encoder (hostkit/png_encoder.h) over a POSIX file: each source row is widened
// once into a row buffer and encoded scale times, so the scaled picture is never whole in
// memory. A file begun and not finished is removed, and a stop request ends the rows early.
#include "png_snapshot.h"
#include "hostkit/png_encoder.h"
#include "hostkit/quoted.h"
#include "standin/screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class RowsResult { Written, Failed, Stopped };

RowsResult writeRows(std::FILE *file, const standin::Surface &surface, int scale,
                     const volatile std::sig_atomic_t *stop) {
    const std::uint32_t width = std::uint32_t(surface.width) * std::uint32_t(scale);
    hostkit::PngEncoder encoder(width, std::uint32_t(surface.height) * std::uint32_t(scale));
    const auto put = [file](const std::vector<std::uint8_t> &bytes) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    };
    if (!put(encoder.begin()))
        return RowsResult::Failed;
    std::vector<std::uint32_t> row(width);
    for (int y = 0; y < surface.height; ++y) {
        if (stop && *stop)
            return RowsResult::Stopped;
        std::uint32_t *out = row.data();
        for (int x = 0; x < surface.width; ++x) {
            const std::uint32_t pixel = surface.at(x, y);
            for (int copy = 0; copy < scale; ++copy)
                *out++ = pixel;
        }
        for (int copy = 0; copy < scale; ++copy) {
            if (!put(encoder.row(row.data())))
                return RowsResult::Failed;
        }
    }
    return put(encoder.end()) ? RowsResult::Written : RowsResult::Failed;
}

// Only a regular file is written (a link to one is fine): a named pipe would hold the shell
// until a reader came, and the clean-up after a failed write would remove a device node. The
// check before the open says why; O_NONBLOCK and the check after it close the gap between.
std::FILE *openRegularFile(const std::string &path, std::string &error) {
    struct stat before = {};
    if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        error = "cannot write " + hostkit::spelledOut(path) + ": not a regular file";
        return nullptr;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot write " + hostkit::spelledOut(path) + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat opened = {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        error = "cannot write " + hostkit::spelledOut(path) + ": not a regular file";
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE *file = fdopen(fd, "wb");
    if (!file) {
        error = "cannot write " + hostkit::spelledOut(path) + ": " + std::strerror(errno);
        close(fd);
    }
    return file;
}

} // namespace

bool writePngSnapshot(const standin::Surface &surface, int scale, const std::string &path,
                      std::string &error, const volatile std::sig_atomic_t *stop) {
    if (scale < 1 || scale > MAX_SNAPSHOT_SCALE) {
        error = "scale must be 1 to " + std::to_string(MAX_SNAPSHOT_SCALE);
        return false;
    }
    if (surface.width <= 0 || surface.height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const std::uint64_t width = std::uint64_t(surface.width) * std::uint64_t(scale);
    const std::uint64_t height = std::uint64_t(surface.height) * std::uint64_t(scale);
    if (width * height > MAX_SNAPSHOT_PIXELS) {
        error = std::to_string(width) + " by " + std::to_string(height) +
                " pixels is more than the " + std::to_string(MAX_SNAPSHOT_PIXELS) +
                " a snapshot may have; try a smaller scale";
        return false;
    }
    std::FILE *file = openRegularFile(path, error);
    if (!file)
        return false;
    const RowsResult result = writeRows(file, surface, scale, stop);
    const int writeError = std::ferror(file) ? errno : 0;
    const bool closed = std::fclose(file) == 0;
    if (result == RowsResult::Written && closed)
        return true;
    std::remove(path.c_str());
    if (result == RowsResult::Stopped)
        error = "stopped before " + hostkit::spelledOut(path) + " was complete; nothing written";
    else
        error = "cannot write " + hostkit::spelledOut(path) + ": " +
                std::strerror(writeError ? writeError : errno);
    return false;
}
