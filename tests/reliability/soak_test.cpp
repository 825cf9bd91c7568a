// Long runs, each part its own test so that ctest runs it in its own process: a memory figure
// taken after another part would hide any growth into the pages that part left. The parts: a
// million generations, fifty thousand timer ticks, ten thousand broadcasts and reconfigures,
// ten thousand ignored broadcast texts, and verdantile-shell's own loop on a long script. The
// memory, from the process's own accounting, must not grow once the first thousand are done:
// nothing may accumulate per step, per seeding or per message.

#include "host/board_updates.h"
#include "memory_use.h"
#include "plugin_fixture.h"
#include "plugin_folder.h"
#include "sanitizers.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// Peak growth allowed after the first thousand: the allocator settles its pools in the first
// few thousand calls. Anything kept per generation or per message, even the smallest heap chunk
// (32 bytes), would pass this within the 9 000 messages or 49 000 generations that follow.
constexpr long SETTLING_KB = 64;

// The glider of glider.txt after some generations: one cell down and right every 4, on the torus.
Cells gliderAfter(long long generations) {
    const int shift = int(generations / 4 % 16);
    Cells cells;
    for (const auto &[row, col] : Cells{{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}})
        cells.insert({(row + shift) % 16, (col + shift) % 16});
    return cells;
}

class SoakTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        folder.write("glider.txt", "3 3\n.#.\n..#\n###\n");
        writeSettings("verdantile.step_interval: 10\nverdantile.init: file(glider.txt)\n");
        start();
        standin::pump();
        ASSERT_EQ(paintedCells(), gliderAfter(0));
    }

    // Sends each text in turn, count times in all, and checks the memory after the first
    // thousand against the end.
    void broadcastAll(const std::vector<std::string> &texts, bool reconfigure, int count) {
        long afterFirstThousand = 0;
        for (int i = 0; i < count; ++i) {
            standin::broadcast(texts[std::size_t(i) % texts.size()]);
            if (reconfigure)
                standin::reconfigure();
            standin::clearCalls();
            standin::clearDeliveries();
            if (i == 999)
                afterFirstThousand = memoryKb();
        }
        ASSERT_GT(afterFirstThousand, 0);
        EXPECT_LE(memoryKb() - afterFirstThousand, SETTLING_KB);
    }
};

// By stepGeneration directly: a tick through the window also paints, some 150 us in a
// sanitized build.
TEST_F(SoakTest, MillionGenerationsOnTheDefaultBoard) {
    constexpr int generations = 1000000;
    long mark = 0;
    for (int generation = 1; generation <= generations; ++generation) {
        stepGeneration();
        if (generation % 1000 == 0)
            standin::clearCalls(); // each generation logs its repaint request
        if (generation == 1000)
            mark = memoryKb();
    }
    InvalidateRect(window(), nullptr, TRUE);
    standin::pump();
    const long atEnd = memoryKb(); // before the call log is copied below
    EXPECT_EQ(paintedCells(), gliderAfter(generations));
    ASSERT_GT(mark, 0);
    EXPECT_LE(atEnd - mark, SETTLING_KB);
}

TEST_F(SoakTest, FiftyThousandTimerTicksEachPainted) {
    constexpr int ticks = 50000;
    long mark = 0;
    for (int batch = 0; batch < ticks / 1000; ++batch) {
        standin::clearCalls();
        standin::clearDeliveries();
        standin::advance(10 * 1000);
        if (batch == 0)
            mark = memoryKb();
    }
    const long atEnd = memoryKb();
    EXPECT_EQ(paintedCells(), gliderAfter(ticks));
    ASSERT_GT(mark, 0);
    EXPECT_LE(atEnd - mark, SETTLING_KB);
}

// Every start creates a window and registers a class anew, and every stop destroys and
// unregisters them: nothing of the plug-in's or the stand-in's tables may stay behind.
TEST_F(SoakTest, FifteenHundredStopsAndStarts) {
    standin::recordCalls(false); // the call log is bounded, but would fill for a while
    long afterThreeHundred = 0;
    for (int i = 0; i < 1500; ++i) {
        endPlugin(instance);
        ASSERT_EQ(beginPlugin(instance), 0) << i;
        standin::advance(10);
        if (i == 299)
            afterThreeHundred = memoryKb();
    }
    const long atEnd = memoryKb();
    ASSERT_EQ(standin::windows().size(), 1u);
    ASSERT_GT(afterThreeHundred, 0);
    EXPECT_LE(atEnd - afterThreeHundred, SETTLING_KB);
}

TEST_F(SoakTest, TenThousandBroadcastsAndReconfigures) {
    broadcastAll({"@Verdantile.init random(50/100)", "@BBHidePlugins", "@BBShowPlugins",
                  "@Verdantile.init file(glider.txt)", "@Verdantile.reset",
                  "@Verdantile.init none"},
                 true, 10000);
    EXPECT_TRUE(standin::windowInfo(window()).visible);
}

// Texts the plug-in matches only in part, or not at all, and leaves alone.
TEST_F(SoakTest, TenThousandIgnoredBroadcastTexts) {
    broadcastAll({"", "@BBShowPlugin", "@BBHidePluginsX", "@bbhideplugins", "@Verdantile.",
                  "@Verdantile.init", "@Verdantile.resets", "@verdantile.reset",
                  "@Verdantile.Init none", "@Other.init random(50/100)", std::string(4000, '@'),
                  "@Verdantile." + std::string(4000, 'x')},
                 false, 10000);
    EXPECT_TRUE(standin::windowInfo(window()).visible);
    InvalidateRect(window(), nullptr, TRUE);
    standin::pump();
    EXPECT_EQ(paintedCells(), gliderAfter(0)) << "an ignored text changed the board";
}

// The shell's loop, parsing, stop and start included. Its memory is read from outside, after
// 200 blocks of the script and at the end; a status line after each block shows it has got
// that far.
TEST(ShellSoakTest, VerdantileShellRunsALongScript) {
    PluginFolder plugin;
    plugin.folder().write("glider.txt", "3 3\n.#.\n..#\n###\n");
    plugin.writeSettings("verdantile.step_interval: 10\nverdantile.init: file(glider.txt)\n");
    const std::string block = "wait 1000\n"
                              "broadcast @BBHidePlugins\nbroadcast @BBShowPlugins\n"
                              "broadcast @Verdantile.init random(100/100)\n"
                              "broadcast @Verdantile.init file(glider.txt)\n"
                              "broadcast @Verdantile.reset\nbroadcast @Verdantile.resets\n"
                              "broadcast @Other.text\nreconfigure\nclick\nclick 1 1\n"
                              "drag 1 0\ndrag -1 0\nsnapshot " +
                              plugin.folder().file("soak.png") +
                              "\nnot-a-command\nwait\n# a comment\n\nstop\nstart\nstatus\n";
    // A full board rather than a random one: every block paints as much, so the peak cannot
    // creep up with a rare fuller board.
    ShellProcess shell(
        {"--plugin", plugin.folder().path().string(), "--virtual-time", "--no-render"});
    auto runBlocks = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            shell.send(block);
            std::optional<std::string> status = shell.readLineWithin(60s);
            ASSERT_TRUE(status) << "no status after block " << i;
            ASSERT_NE(status->find(", shown, topmost"), std::string::npos) << *status;
        }
    };
    runBlocks(200);
    const long mark = memoryKbOf(shell.pid());
    runBlocks(2000);
    const long atEnd = memoryKbOf(shell.pid());
    shell.send("quit\n");
    Finished run = shell.finish();
    EXPECT_EQ(run.status, 0);
    ASSERT_GT(mark, 0);
#ifdef VERDANTILE_ASAN
    // A sanitized shell's memory grows with its allocator's own records; there its leak check at
    // exit, part of the exit status above, stands in for the comparison.
    (void)atEnd;
#else
    EXPECT_LE(atEnd - mark, SETTLING_KB);
#endif
}

} // namespace
