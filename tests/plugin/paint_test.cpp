// Painting: the background over the whole client area, each live cell in the cell style.

#include "plugin_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Seeds a board through the settings file, starts the plug-in and pumps its messages, then checks
// the painted window both as a list of live cells and as single pixels.
class PaintTest : public PluginTest {};

TEST_F(PaintTest, AllDeadBoardShowsTheBackgroundOnly) {
    writeSettings("verdantile.init: none\n");
    start();
    standin::pump();
    EXPECT_EQ(paintedCells(), Cells{});
}

TEST_F(PaintTest, DefaultGeometryLeavesAFourPixelBorder) {
    std::string pattern = "16 16\n#" + std::string(15, '.') + "\n";
    for (int row = 1; row < 15; ++row)
        pattern += std::string(16, '.') + "\n";
    pattern += std::string(15, '.') + "#\n";
    folder.write("corners.txt", pattern);
    writeSettings("verdantile.init: file(corners.txt)\n");
    start();
    standin::pump();
    EXPECT_EQ(paintedCells(), (Cells{{0, 0}, {15, 15}}));

    standin::Surface s = standin::surface(window());
    ASSERT_EQ(s.width, 72);
    ASSERT_EQ(s.height, 72);
    // A 4-pixel border and 4-pixel cells put cell 0 on pixels 4 to 7 and cell 15 on 64 to 67; the
    // far border ends the window at 72. So 3, 8 and 68 must not show the live colour.
    const std::uint32_t live = s.at(5, 5);
    for (int i = 4; i <= 7; ++i) {
        EXPECT_EQ(s.at(i, 4), live) << i;
        EXPECT_EQ(s.at(4, i), live) << i;
        EXPECT_EQ(s.at(64 + i - 4, 67), live) << i;
    }
    for (int i : {3, 8}) {
        EXPECT_NE(s.at(i, 5), live) << i;
        EXPECT_NE(s.at(5, i), live) << i;
    }
    EXPECT_NE(s.at(68, 66), live);
    EXPECT_NE(s.at(66, 68), live);
}

} // namespace
