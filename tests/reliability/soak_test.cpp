// Long runs: a million generations on the default board, and ten thousand broadcasts and
// reconfigures through the window. The process's memory, from its own accounting, must not
// grow once the first thousand are done: nothing may accumulate per step, per seeding or per
// message.

#include "host/board_updates.h"
#include "plugin_fixture.h"
#include "sanitizers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace {

#ifdef VERDANTILE_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// The address sanitizer holds freed blocks back to catch late uses, so there the resident size
// grows by design; its allocator's own count of live bytes takes the place of the peak.
long memoryKb() {
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
// Peak resident set size, as the kernel accounts it for this process.
long memoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}
#endif

// Peak growth allowed after the first thousand: the allocator settles its pools in the first
// few thousand calls. Anything kept per generation or per message, even the smallest heap chunk
// (32 bytes), would pass this within the 9 000 messages or 49 000 generations that follow.
constexpr long settlingKb = 64;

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
};

// A million generations of the plug-in's own board: most by stepGeneration directly, since a
// tick through the window also paints and takes some 150 us in a sanitized build, then fifty
// thousand by the step timer, painted each time.
TEST_F(SoakTest, MillionGenerationsOnTheDefaultBoard) {
    constexpr int direct = 950000;
    constexpr int ticks = 50000;
    // Each way of stepping is compared with its own first thousand, since the call logs they
    // fill between clearings differ in size.
    long directMark = 0;
    for (int generation = 1; generation <= direct; ++generation) {
        stepGeneration();
        if (generation % 1000 == 0)
            standin::clearCalls(); // each generation logs its repaint request
        if (generation == 1000)
            directMark = memoryKb();
    }
    const long afterDirect = memoryKb();
    long tickMark = 0;
    for (int batch = 0; batch < ticks / 1000; ++batch) {
        standin::clearCalls();
        standin::clearDeliveries();
        standin::advance(10 * 1000);
        if (batch == 0)
            tickMark = memoryKb();
    }
    const long afterTicks = memoryKb();
    EXPECT_EQ(paintedCells(), gliderAfter(direct + ticks));
    ASSERT_GT(directMark, 0);
    EXPECT_LE(afterDirect - directMark, settlingKb);
    EXPECT_LE(afterTicks - tickMark, settlingKb);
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
    EXPECT_LE(atEnd - afterThreeHundred, settlingKb);
}

TEST_F(SoakTest, TenThousandBroadcastsAndReconfigures) {
    const char *const texts[] = {
        "@Verdantile.init random(50/100)",   "@BBHidePlugins",    "@BBShowPlugins",
        "@Verdantile.init file(glider.txt)", "@Verdantile.reset", "@Verdantile.init none",
    };
    long afterFirstThousand = 0;
    for (int i = 0; i < 10000; ++i) {
        standin::broadcast(texts[i % 6]);
        standin::reconfigure();
        standin::clearCalls();
        standin::clearDeliveries();
        if (i == 999)
            afterFirstThousand = memoryKb();
    }
    const long atEnd = memoryKb();
    EXPECT_TRUE(standin::windowInfo(window()).visible);
    ASSERT_GT(afterFirstThousand, 0);
    EXPECT_LE(atEnd - afterFirstThousand, settlingKb);
}

} // namespace
