// libpng's simplified interface: no setjmp, errors come back in the image record.
#include "png_snapshot.h"

#include <png.h>
#include <vector>

bool writePngSnapshot(const standin::Surface &surface, int scale, const std::string &path,
                      std::string &error) {
    if (scale < 1 || scale > maxSnapshotScale) {
        error = "scale must be 1 to " + std::to_string(maxSnapshotScale);
        return false;
    }
    if (surface.width <= 0 || surface.height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const std::size_t width = std::size_t(surface.width) * std::size_t(scale);
    const std::size_t height = std::size_t(surface.height) * std::size_t(scale);
    if (width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX) {
        error = "the picture would be too large for PNG";
        return false;
    }
    std::vector<png_byte> rgb(width * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t pixel = surface.at(int(x / scale), int(y / scale));
            png_byte *out = &rgb[(y * width + x) * 3];
            out[0] = png_byte(pixel >> 16);
            out[1] = png_byte(pixel >> 8);
            out[2] = png_byte(pixel);
        }
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = std::string("cannot write ") + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
