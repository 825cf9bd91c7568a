// InitSpecs at and around the 79 characters the plug-in keeps, from the settings file and from
// the init command. The texts are built so that the cut changes the board: "random(", blanks,
// then "1/1" ending at the 79th character fills the board; one blank more cuts the denominator
// off, and the unreadable parameter falls back to one cell in a hundred.

#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Board { Empty, Full, Sparse };

struct InitCase {
    std::size_t length;
    Board board;
};

std::string initSpecOf(std::size_t length) {
    if (length == 0)
        return "";
    return "random(" + std::string(length - 10, ' ') + "1/1";
}

const InitCase cases[] = {
    {0, Board::Empty},
    {79, Board::Full},
    {80, Board::Sparse},
    {5000, Board::Sparse},
};

void expectBoard(std::size_t live, Board board) {
    switch (board) {
    case Board::Empty: EXPECT_EQ(live, 0u); break;
    case Board::Full: EXPECT_EQ(live, 256u); break;
    case Board::Sparse: EXPECT_LT(live, 40u); break; // 2.56 expected
    }
}

TEST_F(PluginTest, ConfiguredInitIsCutTo79AndSavedCut) {
    for (const InitCase &c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text = initSpecOf(c.length);
        ASSERT_EQ(text.size(), c.length);
        writeSettings("verdantile.step_interval: 2147483647\nverdantile.init: " + text + "\n");
        start();
        InvalidateRect(window(), nullptr, TRUE);
        standin::pump();
        expectBoard(paintedCells().size(), c.board);
        endPlugin(instance);
        EXPECT_NE(settingsFile().find("verdantile.init: " + text.substr(0, 79) + "\n"),
                  std::string::npos);
    }
}

TEST_F(PluginTest, InitCommandIsCutTo79Characters) {
    writeSettings("verdantile.step_interval: 2147483647\nverdantile.init: none\n");
    start();
    for (const InitCase &c : cases) {
        SCOPED_TRACE(c.length);
        standin::broadcast("@Verdantile.init " + initSpecOf(c.length));
        expectBoard(paintedCells().size(), c.board);
    }
}

} // namespace
