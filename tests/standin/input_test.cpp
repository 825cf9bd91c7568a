/*
 * Plays pointer clicks and drags on a window and checks which messages arrive, in which order and
 * with which coordinates. Each gesture starts with WM_NCHITTEST, and the answer a test has put in
 * hit decides what follows: client messages in client coordinates, or caption messages in screen
 * coordinates that may lead into the move loop. The last test leaves the pointer alone and checks
 * that host broadcasts reach just the windows registered for them.
 */
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "test_window.h"

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class InputTest : public StandinTest {
  protected:
    // The three reactions record the hit test and the release, so after a client click received[0]
    // is the hit test and received[1] the release. Pumping before clearing takes the messages of
    // the window's creation out of what the tests later compare.
    void SetUp() override {
        StandinTest::SetUp();
        window = createWindow(100, 200, 40, 30);
        for (UINT message : {WM_LBUTTONUP, WM_NCLBUTTONUP, WM_NCHITTEST}) {
            react(message, [this, message](HWND, WPARAM wParam, LPARAM lParam) -> LRESULT {
                received.push_back({message, wParam, lParam});
                return message == WM_NCHITTEST ? hit : 0;
            });
        }
        standin::pump();
        standin::clearDeliveries();
    }
    HWND window = nullptr;
    // Read whenever WM_NCHITTEST arrives, so a test may set it after SetUp but must do so before
    // the gesture.
    LRESULT hit = HTCLIENT;
    std::vector<Received> received;
};

// Packs x into the low word and y into the high one: point(105, 207) is 0x00CF0069. Going through
// 16 unsigned bits keeps the sign bits of a negative x out of y's half.
LPARAM point(int x, int y) {
    return LPARAM(std::uint32_t(std::uint16_t(x)) | std::uint32_t(std::uint16_t(y)) << 16);
}

} // namespace

TEST_F(InputTest, ClientClickPressesAndReleasesInClientCoordinates) {
    standin::click(window, 5, 7);
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCHITTEST, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    ASSERT_EQ(received.size(), 2u);
    // The window's corner is at 100, 200, and the click is 5, 7 inside it.
    EXPECT_EQ(received[0].lParam, point(105, 207)) << "hit test in screen coordinates";
    EXPECT_EQ(received[1].lParam, point(5, 7));
}

// A caption press enters the move loop in the default procedure, which takes the release.
TEST_F(InputTest, CaptionClickRunsTheMoveLoopWhichTakesTheRelease) {
    hit = HTCAPTION;
    standin::click(window, 5, 7);
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_SYSCOMMAND,
                                                     WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    const std::vector<standin::Delivery> all = standin::deliveries();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1].wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(all[1].lParam, point(105, 207));
    EXPECT_EQ(all[2].wParam, WPARAM(SC_MOVE | HTCAPTION));
    EXPECT_EQ(standin::windowInfo(window).rect.left, 100);
}

TEST_F(InputTest, CaptionDragMovesInsideTheLoopThroughSetWindowPos) {
    std::vector<WINDOWPOS> pending;
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        // Copied, because the sender's structure can be relied on just while the message is
        // handled.
        pending.push_back(*reinterpret_cast<WINDOWPOS *>(lParam));
        return 0;
    });
    hit = HTCAPTION;
    standin::drag(window, 1, 1, -30, 5);
    EXPECT_EQ(messagesTo(window),
              (std::vector<UINT>{WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE,
                                 WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_EXITSIZEMOVE}));
    ASSERT_EQ(pending.size(), 1u);
    // The corner moves by the drag's offset: 100 - 30 and 200 + 5.
    EXPECT_EQ(pending[0].x, 70);
    EXPECT_EQ(pending[0].y, 205);
    EXPECT_EQ(pending[0].flags, UINT(SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(standin::windowInfo(window).rect.left, 70);
    for (const standin::Call &call : standin::calls())
        EXPECT_NE(call.function, "SetWindowPos") << "the stand-in's own move is not logged";
}

TEST_F(InputTest, ClientDragMovesNothingAndReleasesWhereThePointerWent) {
    standin::drag(window, 1, 1, 10, 4);
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCHITTEST, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].lParam, point(11, 5));
    EXPECT_EQ(standin::windowInfo(window).rect.left, 100);
}

// Without the default procedure's move loop the release reaches the window.
TEST_F(InputTest, CaptionPressHandledByTheProcedureGetsItsRelease) {
    hit = HTCAPTION;
    // Returning 0 keeps the press from the default procedure, so no WM_SYSCOMMAND follows and no
    // loop starts. The release then lies at x 108: 100 for the window, 5 for the press and 3 for
    // the drag.
    react(WM_NCLBUTTONDOWN, [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; });
    standin::drag(window, 5, 7, 3, 0);
    EXPECT_EQ(messagesTo(window),
              (std::vector<UINT>{WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(received[1].lParam, point(108, 207));
}

TEST_F(InputTest, NegativeScreenCoordinatesPackAsSignedWords) {
    SetWindowPos(window, nullptr, -50, -3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    standin::click(window, 2, 1);
    ASSERT_FALSE(received.empty());
    LPARAM packed = received[0].lParam;
    // The expected values are -50 + 2 and -3 + 1. The cast to short brings back the sign that the
    // mask takes away.
    EXPECT_EQ(short(packed & 0xFFFF), -48);
    EXPECT_EQ(short((packed >> 16) & 0xFFFF), -2);
}

TEST_F(InputTest, BroadcastsAndReconfiguresReachOnlyRegisteredWindows) {
    HWND other = createWindow();
    std::vector<std::pair<HWND, std::string>> heard;
    react(MSG_HOST_BROADCAST, [&](HWND w, WPARAM, LPARAM lParam) -> LRESULT {
        heard.emplace_back(w, reinterpret_cast<const char *>(lParam));
        return 0;
    });
    react(MSG_HOST_RECONFIGURE, [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        heard.emplace_back(w, "reconfigure");
        return 0;
    });
    SendMessageA(GetBBWnd(), MSG_HOST_REGISTER, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(broadcastAndReconfigure));
    // The zero ends the list of messages.
    const UINT onlyBroadcast[] = {MSG_HOST_BROADCAST, 0};
    SendMessageA(GetBBWnd(), MSG_HOST_REGISTER, reinterpret_cast<WPARAM>(other),
                 reinterpret_cast<LPARAM>(onlyBroadcast));
    EXPECT_EQ(standin::windowInfo(window).registeredMessages,
              (std::vector<UINT>{MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE}));

    standin::broadcast("@BBHidePlugins");
    standin::reconfigure();
    SendMessageA(GetBBWnd(), MSG_HOST_UNREGISTER, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(broadcastAndReconfigure));
    standin::broadcast("again");
    // Both windows hear the first broadcast, in the order they registered. The second window did
    // not ask for MSG_HOST_RECONFIGURE, and the first has unregistered before the last broadcast.
    EXPECT_EQ(heard, (std::vector<std::pair<HWND, std::string>>{{window, "@BBHidePlugins"},
                                                                {other, "@BBHidePlugins"},
                                                                {window, "reconfigure"},
                                                                {other, "again"}}));
    EXPECT_TRUE(standin::windowInfo(window).registeredMessages.empty());
}
