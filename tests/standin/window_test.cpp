/*
 * Checks the life of a window and its class: the messages of creation, showing and destruction,
 * the answers that abort a creation, the failures a test can inject, and what calls do with a
 * handle whose window is gone. Many checks compare the recorded deliveries with the exact list
 * expected, and the record is cleared where earlier steps would show in it. The class and its
 * module come from the fixture's SetUp, before the test body starts.
 */
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "test_window.h"

using standin::windowInfo;

using WindowTest = StandinTest;

// As on Windows: WM_NCCREATE, WM_CREATE, then WS_VISIBLE shows the window through
// SetWindowPos, activating it; during creation it is not visible yet.
TEST_F(WindowTest, CreationSendsNcCreateAndCreateThenShows) {
    HWND seen = nullptr;
    std::vector<HWND> liveDuringCreate;
    // Starts as true, so that the check fails if the WM_CREATE reaction never runs.
    bool visibleDuringCreate = true;
    int width = 0;
    react(WM_CREATE, [&](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
        seen = window;
        // The handle is already listed while WM_CREATE runs, so a procedure can use it there.
        liveDuringCreate = standin::windows();
        visibleDuringCreate = windowInfo(window).visible;
        width = reinterpret_cast<const CREATESTRUCTA *>(lParam)->cx;
        return 0;
    });
    UINT showFlags = 0;
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        showFlags = reinterpret_cast<const WINDOWPOS *>(lParam)->flags;
        return 0;
    });
    HWND window = createWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(seen, window);
    EXPECT_EQ(liveDuringCreate, std::vector<HWND>{window});
    EXPECT_FALSE(visibleDuringCreate);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_WINDOWPOSCHANGING,
                                                     WM_WINDOWPOSCHANGED}));
    // There is no SWP_NOACTIVATE among the flags, hence the active window below; size and place
    // were settled by the creation itself.
    EXPECT_EQ(showFlags, UINT(SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW));
    EXPECT_TRUE(windowInfo(window).visible);
    EXPECT_TRUE(windowInfo(window).active);
    EXPECT_EQ(windowInfo(window).style, WS_POPUP | WS_VISIBLE);

    standin::clearDeliveries();
    HWND hidden = createWindow(0, 0, 5, 5, WS_POPUP);
    EXPECT_EQ(messagesTo(hidden), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_FALSE(windowInfo(hidden).visible);
}

TEST_F(WindowTest, NcCreateAnsweredZeroFailsWithoutDestroy) {
    react(WM_NCCREATE, [](HWND, WPARAM, LPARAM) -> LRESULT { return FALSE; });
    EXPECT_EQ(createWindow(), nullptr);
    EXPECT_TRUE(standin::windows().empty());
    // The one delivery is WM_NCCREATE itself: a window refused at this point gets no WM_DESTROY,
    // unlike one refused in WM_CREATE.
    ASSERT_EQ(standin::deliveries().size(), 1u);
    EXPECT_EQ(standin::deliveries()[0].message, UINT(WM_NCCREATE));
}

TEST_F(WindowTest, CreateAnsweredMinusOneDestroysTheWindowAndFails) {
    react(WM_CREATE, [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; });
    HWND window = CreateWindowExA(0, "TestWindow", nullptr, WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                  module, nullptr);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(standin::windows().empty());
    // WM_NCCREATE, WM_CREATE and then WM_DESTROY, so a procedure can release in WM_DESTROY what it
    // took before answering -1.
    ASSERT_EQ(standin::deliveries().size(), 3u);
    EXPECT_EQ(standin::deliveries()[2].message, UINT(WM_DESTROY));
}

TEST_F(WindowTest, InjectedCreationFailureSendsNothingAndHitsOnlyOnce) {
    standin::failNextCreateWindow();
    EXPECT_EQ(createWindow(), nullptr);
    EXPECT_TRUE(standin::deliveries().empty());
    EXPECT_NE(createWindow(), nullptr);
}

TEST_F(WindowTest, CreationWithoutARegisteredClassFails) {
    HINSTANCE other = standin::registerModule("/elsewhere/other.so");
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", nullptr, WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                              module, nullptr),
              nullptr);
    // Classes belong to their instance.
    EXPECT_EQ(CreateWindowExA(0, "TestWindow", nullptr, WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                              other, nullptr),
              nullptr);
}

TEST_F(WindowTest, DestroySendsDestroyKillsTimersAndLeavesAStaleHandleHarmless) {
    HWND window = createWindow();
    SetTimer(window, 1, 100, nullptr);
    // Puts the window among the receivers of broadcasts, so the broadcast at the end would reach
    // it if destruction left the registration in place. The list goes as a pointer and ends with
    // 0.
    SendMessageA(GetBBWnd(), MSG_HOST_REGISTER, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(broadcastAndReconfigure));
    standin::clearDeliveries();

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(messagesTo(window), std::vector<UINT>{WM_DESTROY});
    EXPECT_FALSE(standin::nextTimerDue());
    EXPECT_TRUE(standin::windows().empty());

    RECT rect;
    PAINTSTRUCT paint;
    // From here on the handle is stale: calls answer with failure values, zero or null, and
    // nothing reaches the procedure.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(GetWindowRect(window, &rect));
    EXPECT_FALSE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE));
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(BeginPaint(window, &paint), nullptr);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 0u);
    EXPECT_FALSE(ShowWindow(nullptr, SW_HIDE));
    standin::click(window, 1, 1);
    standin::broadcast("@BBHidePlugins");
    // Still the WM_DESTROY alone, after a sent message, a click and a broadcast.
    EXPECT_EQ(standin::deliveries().size(), 1u);
}

TEST_F(WindowTest, DestroyFromInsideItsOwnDestroyIsRefused) {
    int destroys = 0;
    react(WM_DESTROY, [&](HWND window, WPARAM, LPARAM) -> LRESULT {
        ++destroys;
        // The outer call is still under way; accepting a second one would send WM_DESTROY again
        // and recurse without end.
        EXPECT_FALSE(DestroyWindow(window));
        return 0;
    });
    EXPECT_TRUE(DestroyWindow(createWindow()));
    EXPECT_EQ(destroys, 1);
}

TEST_F(WindowTest, ClassRegistrationRules) {
    EXPECT_EQ(RegisterClassA(&windowClass), 0) << "second registration of the same class";
    WNDCLASSA otherCase = windowClass;
    otherCase.lpszClassName = "TESTWINDOW";
    EXPECT_EQ(RegisterClassA(&otherCase), 0) << "class names ignore case";
    WNDCLASSA otherInstance = windowClass;
    otherInstance.hInstance = standin::registerModule("/elsewhere/other.so");
    EXPECT_NE(RegisterClassA(&otherInstance), 0) << "same name, other instance";

    HWND window = createWindow();
    // The window has to go first; a class with a live window cannot be removed.
    EXPECT_FALSE(UnregisterClassA("TestWindow", module)) << "a window of the class exists";
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("TestWindow", module));
    EXPECT_FALSE(UnregisterClassA("TestWindow", module)) << "no longer registered";
    EXPECT_NE(RegisterClassA(&windowClass), 0) << "registrable again";
}

TEST_F(WindowTest, InjectedRegistrationFailureHitsOnlyOnce) {
    // The class from SetUp has to go, or the first call would fail as a duplicate and the injected
    // failure would prove nothing.
    UnregisterClassA("TestWindow", module);
    standin::failNextRegisterClass();
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_NE(RegisterClassA(&windowClass), 0);
}

TEST_F(WindowTest, RectanglesAndStyles) {
    HWND window =
        createWindow(-5, 64, 72, 50, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    RECT client, screen;
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &screen));
    // Client coordinates start at 0, 0 whatever the place; on the screen the same size gives -5 +
    // 72 = 67 and 64 + 50 = 114.
    EXPECT_EQ((std::vector<LONG>{client.left, client.top, client.right, client.bottom}),
              (std::vector<LONG>{0, 0, 72, 50}));
    EXPECT_EQ((std::vector<LONG>{screen.left, screen.top, screen.right, screen.bottom}),
              (std::vector<LONG>{-5, 64, 67, 114}));
    standin::WindowInfo info = windowInfo(window);
    EXPECT_EQ(info.className, "TestWindow");
    EXPECT_TRUE(info.visible);
    EXPECT_TRUE(info.topmost);
    EXPECT_EQ(standin::surface(window).pixels.size(), 72u * 50u);
    EXPECT_FALSE(windowInfo(createWindow(0, 0, 1, 1, WS_POPUP)).visible);
}

TEST_F(WindowTest, ExtremeGeometryNeitherOverflowsNorAllocatesWithoutBound) {
    HWND window = createWindow(2147483000, -2147483000, 2147483647, 2147483647);
    ASSERT_NE(window, nullptr);
    RECT screen;
    GetWindowRect(window, &screen);
    EXPECT_EQ(screen.right, 2147483647);
    // -2147483000 + 2147483647 = 647, which fits. On the other axis x + width does not, so right
    // is held at the largest int.
    EXPECT_EQ(screen.bottom, 2147483647 - 2147483000);
    // A surface of that size would need about 4.6e18 pixels, so none is allocated, and the
    // painting below has to cope with a dc that has no pixels behind it.
    EXPECT_TRUE(standin::surface(window).pixels.empty());
    InvalidateRect(window, nullptr, TRUE);
    standin::pump();
    StyleItem &base = standin::style(1);
    // The lowest int is written as a difference because 2147483648 by itself does not fit an int.
    RECT all{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(dc, nullptr);
    MakeStyleGradient(dc, &all, &base, true);
    EndPaint(window, &paint);
}

// Through SetWindowPos, as on Windows, so the procedure sees each change; 5 activates, 8 not.
TEST_F(WindowTest, ShowWindowAnswersThePreviousStateAndActivatesOnlyWithoutNa) {
    std::vector<UINT> flags;
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        flags.push_back(reinterpret_cast<const WINDOWPOS *>(lParam)->flags);
        return 0;
    });
    HWND window = createWindow();
    // Creation has shown the window once already; its entry would come first in the list.
    flags.clear();
    const UINT keep = SWP_NOSIZE | SWP_NOMOVE;
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(windowInfo(window).visible);
    EXPECT_FALSE(windowInfo(window).active) << "a hidden window is not active";
    // Hiding a hidden window sends nothing, and the FALSE means it was hidden before, not that the
    // call failed.
    EXPECT_FALSE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNA));
    EXPECT_TRUE(windowInfo(window).visible);
    EXPECT_FALSE(windowInfo(window).active);
    EXPECT_TRUE(ShowWindow(window, SW_SHOW)) << "already shown: nothing sent";
    // SW_SHOW activates only when it really shows the window, so the inactive state left by
    // SW_SHOWNA stays.
    EXPECT_FALSE(windowInfo(window).active);
    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_TRUE(windowInfo(window).active);
    // Six calls, four entries: the second hide and the show of a visible window leave none.
    EXPECT_EQ(flags,
              (std::vector<UINT>{keep | SWP_HIDEWINDOW, keep | SWP_NOACTIVATE | SWP_SHOWWINDOW,
                                 keep | SWP_HIDEWINDOW, keep | SWP_SHOWWINDOW}));
}

TEST_F(WindowTest, DefaultProcedureAnswers) {
    HWND window = createWindow();
    EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, 0), HTCLIENT);
    EXPECT_EQ(DefWindowProcA(window, WM_ERASEBKGND, 0, 0), 0);
    EXPECT_EQ(DefWindowProcA(window, WM_USER + 5, 1, 2), 0);
    // Without a window even the hit test gets 0 in place of HTCLIENT.
    EXPECT_EQ(DefWindowProcA(nullptr, WM_NCHITTEST, 0, 0), 0);
}
