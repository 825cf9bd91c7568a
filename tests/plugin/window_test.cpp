// The plug-in window's messages, driven as the window system and the shell would send them.

#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const Cells horizontalBlinker = {{8, 7}, {8, 8}, {8, 9}};
const Cells verticalBlinker = {{7, 8}, {8, 8}, {9, 8}};

class WindowTest : public PluginTest {
  protected:
    void startWithBlinker(const std::string &extraSettings = "") {
        folder.write("blinker.txt", "3 1\n###\n");
        writeSettings("verdantile.init: file(blinker.txt)\n" + extraSettings);
        start();
        standin::pump();
        ASSERT_EQ(paintedCells(), horizontalBlinker);
    }
};

TEST_F(WindowTest, TimerStepsOncePerPeriod) {
    startWithBlinker("verdantile.step_interval: 250\n");
    standin::advance(249);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    standin::advance(1);
    EXPECT_EQ(paintedCells(), verticalBlinker);
    standin::advance(250);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
}

TEST_F(WindowTest, TimerWithAnotherIdentifierDoesNothing) {
    startWithBlinker();
    EXPECT_EQ(SendMessageA(window(), WM_TIMER, 2, 0), 0);
    standin::pump();
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    EXPECT_EQ(SendMessageA(window(), WM_TIMER, 1, 0), 0);
    standin::pump();
    EXPECT_EQ(paintedCells(), verticalBlinker);
}

// Each way a release can reach the window steps once; the start of a move loop does not.
TEST_F(WindowTest, EveryReleaseStepsOnce) {
    startWithBlinker();
    struct Case {
        UINT message;
        WPARAM wParam;
        bool steps;
    };
    const Case cases[] = {
        {WM_ENTERSIZEMOVE, 0, false},
        {WM_EXITSIZEMOVE, 0, true}, // the end of the move loop that took the release
        {WM_NCLBUTTONUP, HTCAPTION, true},
        {WM_LBUTTONUP, 0, true},
    };
    bool vertical = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        SendMessageA(window(), c.message, c.wParam, 0);
        standin::pump();
        vertical = vertical != c.steps;
        EXPECT_EQ(paintedCells(), vertical ? verticalBlinker : horizontalBlinker);
    }
    // Steps from releases come on top of the timer's.
    standin::advance(1000);
    EXPECT_EQ(paintedCells(), vertical ? horizontalBlinker : verticalBlinker);
}

// Through the window system's input: both go through the move loop, whose end steps once.
TEST_F(WindowTest, ClickAndDragEachStepOnce) {
    startWithBlinker();
    standin::click(window(), 20, 20);
    EXPECT_EQ(paintedCells(), verticalBlinker);
    standin::drag(window(), 20, 20, 100, 50);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    const RECT rect = standin::windowInfo(window()).rect;
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 114);
}

TEST_F(WindowTest, EveryPointDragsTheWindow) {
    startWithBlinker();
    RECT rect = standin::windowInfo(window()).rect;
    for (int y : {0, 35, 71}) {
        for (int x : {0, 35, 71}) {
            // Screen coordinates, packed as the window system does.
            LPARAM point =
                LPARAM((rect.left + x) & 0xFFFF) | (LPARAM((rect.top + y) & 0xFFFF) << 16);
            EXPECT_EQ(SendMessageA(window(), WM_NCHITTEST, 0, point), HTCAPTION) << x << "," << y;
        }
    }
}

TEST_F(WindowTest, DragsSnapToScreenEdgesWithinTheDistance) {
    struct Case {
        const char *settings;
        int dx, dy;
        int left, top;
    };
    const Case cases[] = {
        {"", 5, 0, 0, 64},                                   // back to the left edge
        {"", 11, 0, 11, 64},                                 // just outside the distance
        {"verdantile.snap_to_edge: 0\n", 5, 0, 5, 64},       // snapping off
        {"verdantile.snap_to_edge: -3\n", 5, 0, 5, 64},      // snapping off
        {"", 1280 - 72 - 8, 0, 1280 - 72, 64},               // onto the right edge
        {"", 100, 1024 - 64 - 72 - 4, 100, 1024 - 72},       // onto the bottom edge
        {"verdantile.snap_to_edge: 30\n", 100, -40, 100, 0}, // onto the top edge
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings << c.dx << "," << c.dy);
        standin::reset();
        standin::recordCalls(true);
        instance = standin::registerModule(folder.file("Verdantile.so"));
        writeSettings(c.settings);
        start();
        standin::drag(window(), 10, 10, c.dx, c.dy);
        RECT rect = standin::windowInfo(window()).rect;
        EXPECT_EQ(rect.left, c.left);
        EXPECT_EQ(rect.top, c.top);
        endPlugin(instance);
    }
}

// Showing, hiding and the topmost change come as position changes without a move: the snap
// leaves them alone, so a window just inside the snapping distance stays where it was put.
TEST_F(WindowTest, ShowHideAndBandChangesDoNotSnap) {
    writeSettings("verdantile.x: 5\nverdantile.y: 1013\n");
    start();
    EXPECT_EQ(standin::windowInfo(window()).rect.left, 5);
    standin::broadcast("@BBHidePlugins");
    standin::broadcast("@BBShowPlugins");
    const standin::WindowInfo info = standin::windowInfo(window());
    EXPECT_EQ(info.rect.left, 5);
    EXPECT_EQ(info.rect.top, 1013);
    EXPECT_TRUE(info.visible);
    EXPECT_FALSE(info.active) << "the shell's show does not activate";
}

TEST_F(WindowTest, NotOnTopIsPutIntoTheNormalBandAtCreation) {
    writeSettings("verdantile.always_on_top: false\n");
    start();
    EXPECT_FALSE(standin::windowInfo(window()).topmost);
    EXPECT_FALSE(standin::windowInfo(window()).bottom);
}

// On the desktop layer the window is put at the bottom, whatever always_on_top says, and every
// later change of the z-order (a raise, a move into either band) lands at the bottom again;
// changes that leave the z-order alone still move and snap as before.
TEST_F(WindowTest, OnTheDesktopItIsPutAndKeptAtTheBottom) {
    writeSettings("verdantile.on_desktop: true\nverdantile.always_on_top: true\n");
    start();
    const auto layer = [&] {
        const standin::WindowInfo info = standin::windowInfo(window());
        return std::make_pair(info.bottom, info.topmost);
    };
    EXPECT_EQ(layer(), std::make_pair(true, false));
    for (HWND insertAfter : {HWND_TOP, HWND_TOPMOST, HWND_NOTOPMOST}) {
        SetWindowPos(window(), insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(layer(), std::make_pair(true, false)) << insertAfter;
    }
    standin::drag(window(), 3, 3, 300, 5);
    EXPECT_EQ(standin::windowInfo(window()).rect.left, 300);
    EXPECT_TRUE(layer().first);
}

TEST_F(WindowTest, ReconfigureRestartsTheConfiguredPatternWithoutRereading) {
    startWithBlinker();
    standin::advance(1000);
    ASSERT_EQ(paintedCells(), verticalBlinker);
    writeSettings("verdantile.init: none\nverdantile.x_num: 8\n");
    standin::reconfigure();
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    RECT rect = standin::windowInfo(window()).rect;
    EXPECT_EQ(rect.right - rect.left, 72);
}

TEST_F(WindowTest, DestroyUndoesTheRegistrations) {
    startWithBlinker();
    HWND w = window();
    endPlugin(instance);
    EXPECT_TRUE(standin::windows().empty());
    EXPECT_FALSE(standin::nextTimerDue().has_value());
    standin::broadcast("@BBHidePlugins"); // reaches nobody, breaks nothing
    (void)w;
}

} // namespace
