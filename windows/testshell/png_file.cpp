// A PNG written by hand, with no library: 8-bit RGB rows behind a filter byte, in a zlib stream
// of stored (uncompressed) blocks, each chunk with its CRC-32. The pictures are small, so the
// size costs nothing and the format stays simple to check.
#include "png_file.h"

#include <algorithm>
#include <cstdio>

namespace {

std::uint32_t crc32(const std::uint8_t *data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBig32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void putChunk(std::vector<std::uint8_t> &out, const char *type,
              const std::vector<std::uint8_t> &data) {
    putBig32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBig32(out, crc32(typed.data(), typed.size()));
}

// zlib stream of stored blocks, at most 65535 bytes each, with its Adler-32.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t> &raw) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t done = 0;
    do {
        std::size_t size = std::min<std::size_t>(raw.size() - done, 65535);
        out.push_back(done + size == raw.size() ? 1 : 0);
        out.push_back(std::uint8_t(size));
        out.push_back(std::uint8_t(size >> 8));
        out.push_back(std::uint8_t(~size));
        out.push_back(std::uint8_t(~size >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(done),
                   raw.begin() + std::ptrdiff_t(done + size));
        done += size;
    } while (done < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(out, b << 16 | a);
    return out;
}

} // namespace

bool writePng(const std::string &path, int width, int height,
              const std::vector<std::uint32_t> &pixels, int scale, std::string &error) {
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        error = "nothing to write";
        return false;
    }
    const std::size_t outWidth = std::size_t(width) * std::size_t(scale);
    std::vector<std::uint8_t> raw;
    raw.reserve((outWidth * 3 + 1) * std::size_t(height) * std::size_t(scale));
    for (int y = 0; y < height; ++y) {
        for (int repeat = 0; repeat < scale; ++repeat) {
            raw.push_back(0); // no filter
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                for (int copy = 0; copy < scale; ++copy) {
                    raw.push_back(std::uint8_t(pixel >> 16));
                    raw.push_back(std::uint8_t(pixel >> 8));
                    raw.push_back(std::uint8_t(pixel));
                }
            }
        }
    }
    std::vector<std::uint8_t> header;
    putBig32(header, std::uint32_t(outWidth));
    putBig32(header, std::uint32_t(height) * std::uint32_t(scale));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", storedZlib(raw));
    putChunk(file, "IEND", {});

    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok)
        error = "cannot write " + path;
    return ok;
}
