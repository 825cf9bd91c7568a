// The two pictures the shell makes of a window, checked pixel by pixel on small surfaces:
// colour channels and scaling in the PNG, upper and lower rows in the terminal text.
#include "png_picture.h"
#include "png_snapshot.h"
#include "render.h"
#include "standin/screen.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Three columns, two rows, every channel different.
const standin::Surface smallSurface{
    3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203}};

TEST(PictureOutputTest, SnapshotKeepsEveryPixelAndScalesIntoSquares) {
    TempFolder folder;
    for (int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        std::string error;
        ASSERT_TRUE(writePngSnapshot(smallSurface, scale, folder.file("small.png"), error))
            << error;
        Picture picture = readPicture(folder.file("small.png"));
        ASSERT_EQ(picture.width, 3 * scale);
        ASSERT_EQ(picture.height, 2 * scale);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                EXPECT_EQ(picture.at(x, y), smallSurface.at(x / scale, y / scale)) << x << "," << y;
    }
}

TEST(PictureOutputTest, SnapshotRefusesWhatItCannotWrite) {
    TempFolder folder;
    struct Case {
        const char *name;
        standin::Surface surface;
        int scale;
        std::string path;
    };
    const Case cases[] = {
        {"scale 0", smallSurface, 0, folder.file("a.png")},
        {"scale too large", smallSurface, MAX_SNAPSHOT_SCALE + 1, folder.file("a.png")},
        {"no pixels", standin::Surface{0, 0, {}}, 1, folder.file("a.png")},
        {"no such folder", smallSurface, 1, folder.file("missing/a.png")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(writePngSnapshot(c.surface, c.scale, c.path, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PictureOutputTest, TerminalTextPairsRowsAndLeavesAnOddLastRowOnTheDefaultBackground) {
    const standin::Surface column{1, 3, {0x010203, 0x040506, 0x070809}};
    EXPECT_EQ(renderPixels(column, 0, 0), "\x1b[38;2;1;2;3m\x1b[48;2;4;5;6m\xe2\x96\x80\x1b[0m\n"
                                          "\x1b[38;2;7;8;9m\xe2\x96\x80\x1b[0m\n");
}

TEST(PictureOutputTest, TerminalTextIsCutToTheTerminal) {
    // Colours repeat along a row, so only the first block of each row carries codes.
    const standin::Surface grey{4, 6, std::vector<std::uint32_t>(24, 0x808080)};
    const std::string block = "\xe2\x96\x80";
    const std::string row =
        "\x1b[38;2;128;128;128m\x1b[48;2;128;128;128m" + block + block + "\x1b[0m\n";
    EXPECT_EQ(renderPixels(grey, 2, 2), row + row);
}

} // namespace
