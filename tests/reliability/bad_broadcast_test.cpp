// Broadcast texts of any bytes. Numbers out of range in a random density, names cut by the
// path limit and stray bytes each give a defined board; thousands of random texts leave the
// window alive, painting only cells of the board.

#include "host/broadcast.h"
#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Board { Unchanged, Empty, Full, Sparse };

struct BroadcastCase {
    std::string text;
    Board board;
};

const BroadcastCase cases[] = {
    {"@Verdantile.init random(2147483647/2147483647)", Board::Full},
    {"@Verdantile.init random(99999999999/3)", Board::Full},
    {"@Verdantile.init random(-2147483648/1)", Board::Empty},
    {"@Verdantile.init random(1/-2147483648)", Board::Sparse},
    {"@Verdantile.init random(5/99999999999)", Board::Sparse},
    {"@Verdantile.init random(/)", Board::Sparse},
    {"@Verdantile.init file()", Board::Empty},
    {"@Verdantile.init file(" + std::string(300, 'a') + ")", Board::Empty},
    {"@Verdantile.init \xff\xfe(\x80)", Board::Empty},
    {"\xff@Verdantile.reset", Board::Unchanged},
    {"@Verdantile.reset\xff", Board::Unchanged},
    {std::string(100000, '@'), Board::Unchanged},
};

class BadBroadcastTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        folder.write("glider.txt", "3 3\n.#.\n..#\n###\n");
        writeSettings("verdantile.step_interval: 2147483647\nverdantile.init: file(glider.txt)\n");
        start();
    }

    Cells board() {
        InvalidateRect(window(), nullptr, TRUE); // refused files ask for no repaint
        standin::pump();
        return paintedCells();
    }
};

TEST_F(BadBroadcastTest, OutOfRangeAndStrayBytes) {
    for (const BroadcastCase &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        standin::broadcast("@Verdantile.reset");
        const Cells before = board();
        ASSERT_EQ(before.size(), 5u);
        standin::broadcast(c.text);
        const Cells after = board();
        switch (c.board) {
        case Board::Unchanged: EXPECT_EQ(after, before); break;
        case Board::Empty: EXPECT_EQ(after.size(), 0u); break;
        case Board::Full: EXPECT_EQ(after.size(), 256u); break;
        case Board::Sparse: EXPECT_LT(after.size(), 40u); break; // 2.56 expected
        }
    }
}

// Texts that are each command of the table but for one byte or the letter case: none of them
// is that command, so the board, the window's visibility and the step timer stay as they were.
std::vector<std::string> nearMisses(const BroadcastCommand &command) {
    const std::string text = command.text;
    std::string otherCase = text;
    for (char &c : otherCase)
        c = char(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
    std::vector<std::string> misses = {otherCase, " " + text, text.substr(0, text.size() - 1),
                                       text + "x", text + "\t1"};
    // A command with an argument needs the blank; one without takes nothing after it.
    misses.push_back(command.argument ? text + "1" : text + " ");
    misses.push_back(command.argument ? text : text + " 1");
    return misses;
}

TEST_F(BadBroadcastTest, NearMissesOfEveryCommandChangeNothing) {
    for (std::size_t i = 0; i < broadcastCommandCount; ++i) {
        for (const std::string &text : nearMisses(broadcastCommands[i])) {
            SCOPED_TRACE(text);
            standin::broadcast("@Verdantile.reset");
            const Cells before = board();
            const auto due = standin::nextTimerDue();
            standin::broadcast(text);
            EXPECT_EQ(board(), before);
            EXPECT_TRUE(standin::windowInfo(window()).visible);
            EXPECT_EQ(standin::nextTimerDue(), due);
        }
    }
}

TEST_F(BadBroadcastTest, RandomBytesLeaveAWorkingWindow) {
    std::mt19937 generator(8);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 120);
    const std::string prefixes[] = {"", "@Verdantile.", "@Verdantile.init ",
                                    "@Verdantile.init random(", "@Verdantile.init file("};
    for (int i = 0; i < 3000; ++i) {
        std::string text = prefixes[i % 5];
        for (int n = length(generator); n > 0; --n)
            text += char(byte(generator));
        standin::broadcast(text);
        standin::click(window(), 1, 1);
        ASSERT_EQ(standin::windows().size(), 1u) << i;
        for (const auto &[row, col] : paintedCells()) {
            ASSERT_TRUE(row >= 0 && row < 16 && col >= 0 && col < 16) << i;
        }
        standin::clearCalls();
    }
    standin::broadcast("@BBShowPlugins");
    EXPECT_TRUE(standin::windowInfo(window()).visible);
}

} // namespace
