// The kit's PNG encoder read back by libpng: every pixel as given, whatever mix of flat runs,
// repeated rows and noise, including runs longer than one deflate match.
#include "hostkit/png_encoder.h"
#include "png_picture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

std::vector<std::uint32_t> picture(int width, int height, int kind) {
    // Seeded from the size and kind, so a failing picture comes out the same on the next run.
    std::mt19937 random(unsigned(width * 31 + height * 7 + kind));
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t &p = pixels[std::size_t(y) * width + x];
            switch (kind) {
            case 0: p = 0x336699; break;                                   // flat
            // Keeps the top byte zero, as in the other kinds, because the pixels read back are
            // compared as whole 32-bit values.
            case 1: p = std::uint32_t(random()) & 0xFFFFFF; break;         // noise
            // In the 64 by 64 case each byte reaches at most 63 * 4 = 252, so none carries into
            // the next.
            case 2: p = std::uint32_t(x * 0x010203 + y * 0x030201); break; // gradients
            default: p = ((x / 5 + y / 5) % 2) ? 0xFFFFFF : 0x000000;      // scaled cells
            }
        }
    }
    return pixels;
}

TEST(PngEncoderTest, EveryPixelReadsBackByLibpng) {
    struct Case {
        int width, height, kind;
    };
    // A flat row of 300 pixels is 900 bytes at three bytes a pixel, past the 258 one deflate match
    // can copy. The other sizes reach single pixels, one-pixel rows and long noise.
    const Case cases[] = {{1, 1, 0},   {1, 1, 1},    {300, 7, 0}, {37, 23, 1},
                          {64, 64, 2}, {200, 90, 3}, {1, 300, 3}, {1000, 2, 1}};
    TempFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height) + ", kind " +
                     std::to_string(c.kind));
        const std::vector<std::uint32_t> pixels = picture(c.width, c.height, c.kind);
        hostkit::PngEncoder encoder(std::uint32_t(c.width), std::uint32_t(c.height));
        // The file is the parts joined in call order: begin, each row from the top, then end.
        std::vector<std::uint8_t> bytes = encoder.begin();
        for (int y = 0; y < c.height; ++y) {
            const std::vector<std::uint8_t> row = encoder.row(&pixels[std::size_t(y) * c.width]);
            bytes.insert(bytes.end(), row.begin(), row.end());
        }
        const std::vector<std::uint8_t> end = encoder.end();
        bytes.insert(bytes.end(), end.begin(), end.end());
        const std::string path = folder.file("picture.png");
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written before it is read back. Opening it also empties the previous case's picture.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));

        const Picture read = readPicture(path);
        ASSERT_EQ(read.width, c.width);
        ASSERT_EQ(read.height, c.height);
        EXPECT_EQ(read.pixels, pixels);
        // Noise hardly compresses, and in a tiny picture the fixed parts outweigh the pixels, so
        // only wide flat or cell pictures are held to a size.
        if ((c.kind == 0 || c.kind == 3) && c.width >= 100) {
            // An eighth of the raw size plus 100 bytes: 300 by 7 must stay under 100 + 6300 / 8 =
            // 887.
            EXPECT_LT(bytes.size(), 100 + std::size_t(c.width) * c.height * 3 / 8)
                << "runs compressed";
        }
    }
}

} // namespace
