// A real pointer's presses, the close chain and snapping within a monitor's work area: what a
// shell showing the windows on a display of its own drives.
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "test_window.h"

#include <deque>

namespace {

LPARAM point(int x, int y) {
    return LPARAM(std::uint32_t(std::uint16_t(x)) | std::uint32_t(std::uint16_t(y)) << 16);
}

class RealPointerTest : public StandinTest {
  protected:
    void SetUp() override {
        StandinTest::SetUp();
        window = createWindow(100, 200, 40, 30);
        react(WM_NCHITTEST, [this](HWND, WPARAM, LPARAM) -> LRESULT { return hit; });
        for (UINT message : {WM_NCLBUTTONUP, WM_LBUTTONUP, WM_NCLBUTTONDBLCLK}) {
            react(message, [this, message](HWND w, WPARAM wParam, LPARAM lParam) -> LRESULT {
                last[message] = lParam;
                return DefWindowProcA(w, message, wParam, lParam);
            });
        }
        standin::pump();
        standin::clearDeliveries();
    }
    // Hands out the queued events one by one; the release once they run out.
    standin::PointerFeed feed() {
        return [this] {
            ++pulls;
            if (queued.empty())
                return standin::PointerEvent{true, releaseX, releaseY};
            standin::PointerEvent next = queued.front();
            queued.pop_front();
            return next;
        };
    }
    HWND window = nullptr;
    LRESULT hit = HTCAPTION;
    std::deque<standin::PointerEvent> queued;
    long long releaseX = 0, releaseY = 0;
    int pulls = 0;
    std::map<UINT, LPARAM> last;
};

// Each move the feed gives is a SetWindowPos by the distance from the press; the release
// ends the loop, which takes it.
TEST_F(RealPointerTest, CaptionPressFollowsTheFeedUntilTheRelease) {
    queued = {{false, 110, 210}, {false, 90, 250}};
    releaseX = 90;
    releaseY = 250;
    standin::press(window, 5, 5, false, feed());
    EXPECT_EQ(messagesTo(window, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
              (std::vector<UINT>{WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE,
                                 WM_EXITSIZEMOVE}));
    EXPECT_EQ(messagesTo(window).size(), 9u) << "two moves, each changing then changed";
    const RECT rect = standin::windowInfo(window).rect;
    EXPECT_EQ(rect.left, 85);
    EXPECT_EQ(rect.top, 245);
    EXPECT_EQ(pulls, 3);
}

TEST_F(RealPointerTest, SecondPressOfADoubleClickRunsNoLoopAndGetsItsRelease) {
    queued = {{false, 130, 205}};
    releaseX = 130;
    releaseY = 205;
    standin::press(window, 5, 5, true, feed());
    EXPECT_EQ(messagesTo(window),
              (std::vector<UINT>{WM_NCHITTEST, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONUP}));
    EXPECT_EQ(last[WM_NCLBUTTONDBLCLK], point(105, 205));
    EXPECT_EQ(last[WM_NCLBUTTONUP], point(130, 205)) << "released where the pointer went";
    EXPECT_EQ(standin::windowInfo(window).rect.left, 100);
}

TEST_F(RealPointerTest, ClientPressReleasesInClientCoordinates) {
    hit = HTCLIENT;
    queued = {{false, 120, 220}};
    releaseX = 125;
    releaseY = 203;
    standin::press(window, 5, 5, false, feed());
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCHITTEST, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(last[WM_LBUTTONUP], point(25, 3));
}

// A window destroyed while the loop runs still has the button drained, so a grab ends.
TEST_F(RealPointerTest, WindowDestroyedDuringTheLoopStillDrainsTheRelease) {
    react(WM_ENTERSIZEMOVE, [](HWND w, WPARAM, LPARAM) -> LRESULT {
        DestroyWindow(w);
        return 0;
    });
    queued = {{false, 110, 210}, {false, 120, 220}};
    standin::press(window, 5, 5, false, feed());
    EXPECT_TRUE(standin::windows().empty());
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(pulls, 3);
}

TEST_F(RealPointerTest, RightClickGoesToTheProcedureAsTheAreaAnswered) {
    standin::rightClick(window, 3, 4);
    hit = HTCLIENT;
    standin::rightClick(window, 3, 4);
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCHITTEST, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP,
                                                     WM_NCHITTEST, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    EXPECT_EQ(standin::windows().size(), 1u);
}

// The chain a real close runs; the default procedure ends it by destroying the window, and a
// procedure that answers the close message itself keeps it.
TEST_F(RealPointerTest, AltF4AndACloseRequestReachTheCloseMessage) {
    standin::altF4(window);
    EXPECT_EQ(messagesTo(window),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_TRUE(standin::windows().empty());

    HWND kept = createWindow();
    react(WM_CLOSE, [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; });
    standin::pump();
    standin::clearDeliveries();
    standin::closeRequest(kept);
    EXPECT_EQ(messagesTo(kept), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE}));
    EXPECT_EQ(standin::windows().size(), 1u);
}

// Two monitors side by side, the right one's work area cut by a panel at its top.
TEST_F(RealPointerTest, SnappingUsesTheWorkAreaOfTheMonitorTheWindowIsOn) {
    standin::setScreen(2000, 1000);
    standin::setWorkAreas({RECT{0, 0, 1000, 1000}, RECT{1000, 30, 2000, 1000}});
    struct Case {
        int x, y;
        int wantX, wantY;
    };
    // clang-format off
    const Case cases[] = {
        // x     y     wantX  wantY
        {1005,  36,   1000,  30},   // near the right monitor's corner, under the panel
        {955,   500,  960,   500},  // left monitor, its right edge within reach
        {1500,  965,  1500,  970},  // right monitor's bottom
        {-30,   35,   -30,   35},   // off both: the left one is nearer, its top out of reach
        {500,   500,  500,   500},  // nowhere near an edge
    };
    // clang-format on
    for (const Case &c : cases) {
        WINDOWPOS pending{window, nullptr, c.x, c.y, 40, 30, SWP_NOZORDER};
        SnapWindowToEdge(&pending, 10, true);
        EXPECT_EQ(pending.x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(pending.y, c.wantY) << c.x << "," << c.y;
    }
}

} // namespace
