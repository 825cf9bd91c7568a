// What the window shows over many generations in virtual time, read back from PNG snapshots: a
// glider wrapping around the torus. The cases both hosts share are in tests/e2e.
#include "plugin_folder.h"
#include "png_picture.h"

#include <gtest/gtest.h>

namespace {

constexpr int BOARD_SIZE = 16; // the default board
const char GLIDER_FILE[] = "3 3\n.#.\n..#\n###\n";
const Cell gliderShape[] = {{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

// The glider's cells after 4 * shift generations: the same shape, moved shift cells right and
// down from its first place (top-left at row 7, column 7), wrapped around the board.
std::set<Cell> gliderAt(int shift) {
    std::set<Cell> cells;
    for (const Cell &cell : gliderShape)
        cells.insert(
            {(7 + shift + cell.first) % BOARD_SIZE, (7 + shift + cell.second) % BOARD_SIZE});
    return cells;
}

class ShellBoardTest : public testing::Test {
  protected:
    void SetUp() override {
        plugin.folder().write("edge-glider.txt", GLIDER_FILE);
        plugin.writeSettings("verdantile.init: file(edge-glider.txt)\n");
    }
    std::string snapshot(const std::string &name) const {
        return "snapshot " + plugin.folder().file(name) + "\n";
    }
    Picture picture(const std::string &name) const {
        Picture read = readPicture(plugin.folder().file(name));
        EXPECT_EQ(read.width, 72) << name;
        EXPECT_EQ(read.height, 72) << name;
        return read;
    }

    PluginFolder plugin;
};

TEST_F(ShellBoardTest, GliderLeavesThroughTheCornerAndComesBackWhole) {
    struct Case {
        const char *file;
        int shift;
    };
    // At shift 8 the glider straddles the bottom-right corner; at 9 it has re-entered at the
    // top-left; at 16 it has gone once round.
    const Case cases[] = {{"g0.png", 0}, {"g8.png", 8}, {"g9.png", 9}, {"g16.png", 16}};
    Finished run =
        plugin.run(snapshot("g0.png") + "wait 32000\n" + snapshot("g8.png") + "wait 4000\n" +
                   snapshot("g9.png") + "wait 28000\n" + snapshot("g16.png") +
                   "broadcast @Verdantile.init none\n" + snapshot("empty.png") + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    Picture empty = picture("empty.png");
    ASSERT_EQ(empty.width, 72);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Picture board = picture(c.file);
        ASSERT_EQ(board.width, 72);
        EXPECT_EQ(liveCells(board, empty, BOARD_SIZE, BOARD_SIZE), gliderAt(c.shift));
    }
}

} // namespace
