// The desktop mode's soak: ten thousand ticks and a thousand real drags, in ten batches, the
// shell's memory read from outside after the first batch and at the end. Each drag waits for
// the X window to reach its end before the next press: a press lands where the window is when
// it is made, so presses chained faster than the shell moves the window would miss it (and a
// test waiting for the place they should have given would wait for ever).
#include "memory_use.h"
#include "plugin_folder.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace std::chrono_literals;

// As the other soaks allow: the allocator settles its pools early; anything kept per tick or
// per drag would pass this over the nine batches that follow.
constexpr long SETTLING_KB = 64;
constexpr int BATCHES = 10;
constexpr int ROUND_TRIPS = 50; // two drags each

TEST(DesktopSoakTest, MemoryStaysFlatOverTenThousandTicksAndAThousandDrags) {
    XDisplay x;
    if (!std::getenv("DISPLAY") || !x.connected())
        GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
    PluginFolder folder;
    folder.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 10\n");
    ShellProcess shell(
        {"--plugin", folder.folder().path().string(), "--virtual-time", "--desktop"});
    xcb_window_t window = 0;
    ASSERT_TRUE(eventually([&] { return (window = x.findByClass("Verdantile")) != 0; }));
    ASSERT_TRUE(eventually([&] { return x.viewable(window); }));
    const int grip = 30, away = 100;
    // One drag by the grip from (fromX, fromY) to (toX, toY), done once the X window is there.
    auto drag = [&](int fromX, int fromY, int toX, int toY) {
        const std::string from = std::to_string(fromX + grip) + " " + std::to_string(fromY + grip);
        const std::string to = std::to_string(toX + grip) + " " + std::to_string(toY + grip);
        return xdotool("mousemove " + from + " mousedown 1 mousemove " + to + " mouseup 1") &&
               eventually([&] {
                   const XDisplay::Place at = x.place(window);
                   return at.x == toX && at.y == toY;
               });
    };
    long mark = 0;
    for (int batch = 0; batch < BATCHES; ++batch) {
        shell.send("wait 10000\n"); // a thousand ticks
        for (int i = 0; i < ROUND_TRIPS; ++i) {
            ASSERT_TRUE(drag(0, 64, away, 64 + away)) << "batch " << batch << ", drag " << 2 * i;
            ASSERT_TRUE(drag(away, 64 + away, 0, 64))
                << "batch " << batch << ", drag " << 2 * i + 1;
        }
        shell.send("status\n");
        const std::optional<std::string> status = shell.readLineWithin(10s);
        ASSERT_TRUE(status) << "no status after batch " << batch;
        EXPECT_NE(status->find("ticks " + std::to_string((batch + 1) * 1000) + ", at 0,64"),
                  std::string::npos)
            << *status;
        if (batch == 0)
            mark = memoryKbOf(shell.pid());
    }
    const long atEnd = memoryKbOf(shell.pid());
    shell.send("quit\n");
    EXPECT_EQ(shell.finish().status, 0);
    ASSERT_GT(mark, 0);
    EXPECT_LE(atEnd - mark, SETTLING_KB) << "from " << mark << " KiB to " << atEnd << " KiB";
}

} // namespace
