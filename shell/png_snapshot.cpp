// libpng's row interface, so the scaled picture is never whole in memory: each source row is
// widened once into a row buffer and written scale times. libpng reports errors by longjmp,
// which must not cross a frame with anything to destroy: writeRows holds plain data only, and
// the buffer it fills belongs to its caller.
#include "png_snapshot.h"
#include "hostkit/quoted.h"
#include "standin/screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct PngFailure {
    char message[200];
};

void onPngError(png_structp png, png_const_charp message) {
    auto *failure = static_cast<PngFailure *>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

enum class RowsResult { Written, Failed, Stopped };

RowsResult writeRows(png_structp png, png_infop info, std::FILE *file,
                     const standin::Surface &surface, int scale, png_bytep row,
                     const volatile std::sig_atomic_t *stop) {
    if (setjmp(png_jmpbuf(png)))
        return RowsResult::Failed;
    const png_uint_32 width = png_uint_32(surface.width) * png_uint_32(scale);
    const png_uint_32 height = png_uint_32(surface.height) * png_uint_32(scale);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Scaled rows repeat: "up" turns a repeat into zeros, and trying every filter on rows
    // this wide would cost more than it saves.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        if (stop && *stop)
            return RowsResult::Stopped;
        png_bytep out = row;
        for (int x = 0; x < surface.width; ++x) {
            const std::uint32_t pixel = surface.at(x, y);
            for (int copy = 0; copy < scale; ++copy) {
                *out++ = png_byte(pixel >> 16);
                *out++ = png_byte(pixel >> 8);
                *out++ = png_byte(pixel);
            }
        }
        for (int copy = 0; copy < scale; ++copy)
            png_write_row(png, row);
    }
    png_write_end(png, info);
    return RowsResult::Written;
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
    if (width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX ||
        width * height > MAX_SNAPSHOT_PIXELS) {
        error = std::to_string(width) + " by " + std::to_string(height) +
                " pixels is more than the " + std::to_string(MAX_SNAPSHOT_PIXELS) +
                " a snapshot may have; try a smaller scale";
        return false;
    }
    std::FILE *file = openRegularFile(path, error);
    if (!file)
        return false;
    PngFailure failure = {};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    RowsResult result = RowsResult::Failed;
    if (info) {
        std::vector<png_byte> row(std::size_t(width) * 3);
        result = writeRows(png, info, file, surface, scale, row.data(), stop);
    } else {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    const bool closed = std::fclose(file) == 0;
    if (result == RowsResult::Written && closed)
        return true;
    std::remove(path.c_str());
    if (result == RowsResult::Stopped)
        error = "stopped before " + hostkit::spelledOut(path) + " was complete; nothing written";
    else if (result == RowsResult::Written)
        error = "cannot write " + hostkit::spelledOut(path) + ": " + std::strerror(errno);
    else
        error = "cannot write " + hostkit::spelledOut(path) + ": " + failure.message;
    return false;
}
