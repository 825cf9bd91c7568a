// Broadcast commands: the shell's show and hide, and the plug-in's own reset and init.

#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

namespace {

// The tests start from a running plug-in one generation past its configured pattern, broadcast
// texts to it, and compare the painted cells or the window's visibility with what is expected.
// Cells are row, then column: the three by one pattern lies on row 8, columns 7 to 9.
const Cells horizontalBlinker = {{8, 7}, {8, 8}, {8, 9}};
const Cells verticalBlinker = {{7, 8}, {8, 8}, {9, 8}};
const Cells centredGlider = {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}};

class BroadcastTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        folder.write("blinker.txt", "3 1\n###\n");
        folder.write("glider.txt", "3 3\n.#.\n..#\n###\n");
        writeSettings("verdantile.init: file(blinker.txt)\n");
        start();
        // One timer period turns the blinker upright, so a reset, which brings back the lying one,
        // can be told from a text that was ignored.
        standin::advance(1000);
        ASSERT_EQ(paintedCells(), verticalBlinker);
    }
};

TEST_F(BroadcastTest, HideAndShow) {
    standin::broadcast("@BBHidePlugins");
    EXPECT_FALSE(standin::windowInfo(window()).visible);
    // The repeat must change nothing; a toggle would show the window again.
    standin::broadcast("@BBHidePlugins");
    EXPECT_FALSE(standin::windowInfo(window()).visible);
    standin::broadcast("@BBShowPlugins");
    EXPECT_TRUE(standin::windowInfo(window()).visible);
    standin::broadcast("@BBShowPlugins");
    EXPECT_TRUE(standin::windowInfo(window()).visible);
}

TEST_F(BroadcastTest, InitSeedsOnceAndResetGoesBackToTheConfiguredPattern) {
    standin::broadcast("@Verdantile.init file(glider.txt)");
    EXPECT_EQ(paintedCells(), centredGlider);
    standin::broadcast("@Verdantile.reset");
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    standin::broadcast("@Verdantile.init none");
    EXPECT_EQ(paintedCells(), Cells{});
    standin::broadcast("@Verdantile.init random(100/100)");
    EXPECT_EQ(paintedCells().size(), 256u);
    // With the blank but no pattern, the command empties the board; without the blank it is
    // ignored.
    standin::broadcast("@Verdantile.init ");
    EXPECT_EQ(paintedCells(), Cells{});
    standin::reconfigure();
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    endPlugin(instance);
    // Patterns seeded by broadcast are not written back as the configured one.
    EXPECT_NE(settingsFile().find("verdantile.init: file(blinker.txt)\n"), std::string::npos);
}

TEST_F(BroadcastTest, NearMissesAreIgnored) {
    const char *texts[] = {
        "@Verdantile.initnone", "@Verdantile.reset ", "@Verdantile.RESET",
        "@verdantile.reset",    "@Verdantile.",       "@Verdantile",
        "@BBShowPlugins ",      "@BBHidePlugins2",    "",
        "Verdantile.reset",     "@Verdantile.init",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        standin::broadcast(text);
        EXPECT_EQ(paintedCells(), verticalBlinker);
        EXPECT_TRUE(standin::windowInfo(window()).visible);
    }
}

TEST_F(BroadcastTest, FileOutsideThePluginFolderIsRefused) {
    TempFolder outside;
    outside.write("glider.txt", "3 3\n.#.\n..#\n###\n");
    std::string escape = "../" + outside.path().filename().string() + "/glider.txt";
    // Refusal empties the board: a kept blinker would lie flat after the step, and a loaded glider
    // would still have five cells.
    standin::broadcast("@Verdantile.init file(" + escape + ")");
    standin::advance(1000); // the refused file asks for no repaint; the next step shows it
    EXPECT_EQ(paintedCells(), Cells{});
}

} // namespace
