// The kit's PNG encoder (hostkit/png_encoder.h) writing to a C file: each source row widened
// once and encoded scale times.
#include "png_file.h"

#include "hostkit/png_encoder.h"
#include "hostkit/quoted.h"

#include <cstdio>

bool writePng(const std::string &path, int width, int height,
              const std::vector<std::uint32_t> &pixels, int scale, std::string &error) {
    // The count must match exactly, since the copy below indexes pixels with no further check.
    // Refusing before fopen leaves an existing file untouched.
    if (width <= 0 || height <= 0 || scale <= 0 ||
        pixels.size() != std::size_t(width) * std::size_t(height)) {
        error = "nothing to write";
        return false;
    }
    const std::size_t outWidth = std::size_t(width) * std::size_t(scale);
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = "cannot write " + hostkit::spelledOut(path);
        return false;
    }
    hostkit::PngEncoder encoder(std::uint32_t(outWidth),
                                std::uint32_t(height) * std::uint32_t(scale));
    bool ok = true;
    // The first short write turns ok false and later chunks are skipped, so one check at the end
    // covers them all.
    const auto put = [&](const std::vector<std::uint8_t> &bytes) {
        ok = ok &&
             (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    };
    put(encoder.begin());
    std::vector<std::uint32_t> row(outWidth);
    for (int y = 0; y < height && ok; ++y) {
        // Dividing by scale repeats pixels: at width 2 and scale 3, x 0 to 2 take pixel 0 and x 3
        // to 5 pixel 1.
        for (std::size_t x = 0; x < outWidth; ++x)
            row[x] = pixels[std::size_t(y) * std::size_t(width) + x / std::size_t(scale)];
        for (int repeat = 0; repeat < scale; ++repeat)
            put(encoder.row(row.data()));
    }
    put(encoder.end());
    // fclose comes first so the file is closed even after a failed write; it also flushes, so its
    // own failure counts.
    ok = std::fclose(out) == 0 && ok;
    if (!ok)
        error = "cannot write " + hostkit::spelledOut(path);
    return ok;
}
