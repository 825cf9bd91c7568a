#include "test_window.h"

#include "message_names.h"
#include "standin/clock.h"
#include "standin/recording.h"
#include "standin/screen.h"

using CallLogTest = StandinTest;

namespace {

// Keeps the remaining entries in order, so a test can compare its own calls without those made
// while messages are handled.
std::vector<standin::Call> callsExcept(const char *function) {
    std::vector<standin::Call> kept;
    for (const standin::Call &call : standin::calls()) {
        if (call.function != function)
            kept.push_back(call);
    }
    return kept;
}

} // namespace

TEST_F(CallLogTest, CallsAreWrittenWithNamedHandlesAndFixedFormats) {
    standin::clearCalls();
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "TestWindow", nullptr, WS_POPUP | WS_VISIBLE, 0,
                                  64, 72, 72, nullptr, nullptr, module, nullptr);
    // HWND_TOPMOST is logged as the number -1; in the same way the null insert-after handle of the
    // WINDOWPOS below becomes 0, not null.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, 0x213);
    SendMessageA(GetBBWnd(), MSG_HOST_REGISTER, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(broadcastAndReconfigure));
    SetTimer(window, 1, 1000, nullptr);
    InvalidateRect(window, nullptr, TRUE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT rect{0, 0, 72, 72};
    MakeStyleGradient(dc, &rect, static_cast<StyleItem *>(GetSettingPtr(1)), true);
    EndPaint(window, &paint);
    WINDOWPOS pending{window, nullptr, 3, 60, 72, 72, 0x15};
    SnapWindowToEdge(&pending, 10, true);
    ReadInt("/p/Verdantile.rc", "verdantile.x:", 0);
    WriteString("/nonexistent-folder/Verdantile.rc", "verdantile.init:", nullptr);
    char name[260];
    GetModuleFileNameA(module, name, 260);
    // The window has to go before MakeSticky is called, or the log would still write its handle as
    // W1.
    DestroyWindow(window);
    MakeSticky(window);

    // GetBBWnd and GetSettingPtr stand before SendMessageA and MakeStyleGradient because they are
    // evaluated as arguments of those calls. Buffers that a call fills are left out: BeginPaint
    // shows no PAINTSTRUCT, and GetModuleFileNameA just the module and the size.
    const std::vector<standin::Call> expected = {
        {"CreateWindowExA", "0x80, TestWindow, null, 0x90000000, 0, 64, 72, 72, null, null, M1, "
                            "null"},
        {"SetWindowPos", "W1, -1, 0, 0, 0, 0, 0x213"},
        {"GetBBWnd", ""},
        {"SendMessageA", "BB, MSG_HOST_REGISTER, W1, [MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE]"},
        {"SetTimer", "W1, 1, 1000, null"},
        {"InvalidateRect", "W1, null, 1"},
        {"BeginPaint", "W1"},
        {"GetSettingPtr", "1"},
        {"MakeStyleGradient", "D1, {0, 0, 72, 72}, S1, 1"},
        {"EndPaint", "W1"},
        {"SnapWindowToEdge", "{W1, 0, 3, 60, 72, 72, 0x15}, 10, 1"},
        {"ReadInt", "/p/Verdantile.rc, verdantile.x:, 0"},
        {"WriteString", "/nonexistent-folder/Verdantile.rc, verdantile.init:, null"},
        {"GetModuleFileNameA", "M1, 260"},
        {"DestroyWindow", "W1"},
        {"MakeSticky", "?"}, // a destroyed window's handle names nothing
    };
    EXPECT_EQ(callsExcept("DefWindowProcA"), expected);
}

// A message and the wParam of one that carries a hit-test answer or a system command are written
// by name; numbers without one stay numbers.
TEST_F(CallLogTest, MessagesAreWrittenByName) {
    // 0xF022 is 0xF020 with 2 in the low four bits, so it splits into SC_MINIMIZE and HTCAPTION;
    // 0xF00F matches no command and stays decimal 61455. HTCAPTION is 2 as well, but the wParam of
    // WM_TIMER is a timer id, so there it is logged as a plain number.
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char *logged;
    };
    // clang-format off
    const Case cases[] = {
        //  message          wParam              lParam  logged
        {WM_SYSCOMMAND,    0xF022,              7,      "W1, WM_SYSCOMMAND, SC_MINIMIZE|HTCAPTION, 7"},
        {WM_SYSCOMMAND,    0xF030,              0,      "W1, WM_SYSCOMMAND, SC_MAXIMIZE, 0"},
        {WM_SYSCOMMAND,    0xF00F,              0,      "W1, WM_SYSCOMMAND, 61455, 0"},
        {WM_NCLBUTTONUP,   HTCLIENT,            -1,     "W1, WM_NCLBUTTONUP, HTCLIENT, -1"},
        {WM_NCLBUTTONUP,   99,                  0,      "W1, WM_NCLBUTTONUP, 99, 0"},
        {WM_TIMER,         HTCAPTION,           0,      "W1, WM_TIMER, 2, 0"},
        {WM_USER + 5,      1,                   2,      "W1, 1029, 1, 2"},
        {MSG_HOST_BROADCAST, 0,                 0,      "W1, MSG_HOST_BROADCAST, 0, 0"},
    };
    // clang-format on
    HWND window = createWindow();
    for (const Case &c : cases) {
        standin::clearCalls();
        SendMessageA(window, c.message, c.wParam, c.lParam);
        std::vector<std::string> logged;
        for (const standin::Call &call : standin::calls())
            logged.push_back(call.function + " " + call.arguments);
        // One message makes two entries with the same arguments: one when it is sent, one when the
        // window procedure hands it to the default one.
        const std::vector<std::string> expected = {std::string("SendMessageA ") + c.logged,
                                                   std::string("DefWindowProcA ") + c.logged};
        EXPECT_EQ(logged, expected);
    }
}

// The shared names agree with the numbers the stand-in and the shell's header define.
TEST(MessageNamesTest, NamesMatchTheHeadersNumbers) {
// The first use expands to the message's number, while # takes the argument as spelled, so number
// and text come from the same word and cannot drift apart.
#define NAMED(message)                                                                             \
    { message, #message }
    const struct {
        UINT number;
        const char *name;
    } defined[] = {
        NAMED(WM_CREATE),
        NAMED(WM_DESTROY),
        NAMED(WM_PAINT),
        NAMED(WM_CLOSE),
        NAMED(WM_ERASEBKGND),
        NAMED(WM_WINDOWPOSCHANGING),
        NAMED(WM_WINDOWPOSCHANGED),
        NAMED(WM_NCCREATE),
        NAMED(WM_NCHITTEST),
        NAMED(WM_NCLBUTTONDOWN),
        NAMED(WM_NCLBUTTONUP),
        NAMED(WM_NCLBUTTONDBLCLK),
        NAMED(WM_NCRBUTTONDOWN),
        NAMED(WM_NCRBUTTONUP),
        NAMED(WM_SYSKEYDOWN),
        NAMED(WM_SYSCOMMAND),
        NAMED(WM_TIMER),
        NAMED(WM_LBUTTONDOWN),
        NAMED(WM_LBUTTONUP),
        NAMED(WM_RBUTTONDOWN),
        NAMED(WM_RBUTTONUP),
        NAMED(WM_ENTERSIZEMOVE),
        NAMED(WM_EXITSIZEMOVE),
        NAMED(WM_USER),
        NAMED(MSG_HOST_REGISTER),
        NAMED(MSG_HOST_UNREGISTER),
        NAMED(MSG_HOST_RECONFIGURE),
        NAMED(MSG_HOST_BROADCAST),
    };
#undef NAMED
    for (const auto &entry : defined) {
        // A number without a name gives null; the replacement text makes such a failure readable.
        const char *name = messages::messageName(entry.number);
        EXPECT_STREQ(name ? name : "(none)", entry.name);
    }
    EXPECT_EQ(messages::messageName(0), nullptr);
    EXPECT_EQ(messages::wParamName(WM_NCLBUTTONDOWN, HTCAPTION), "HTCAPTION");
    EXPECT_EQ(messages::wParamName(WM_SYSCOMMAND, SC_MOVE), "SC_MOVE");
}

TEST_F(CallLogTest, RegistrationIsLoggedWithItsFields) {
    standin::clearCalls();
    // A class name can be registered once per module, so it is freed first. The procedure is
    // logged as ptr, not as an address that could change between runs.
    UnregisterClassA("TestWindow", module);
    RegisterClassA(&windowClass);
    const std::vector<standin::Call> expected = {
        {"UnregisterClassA", "TestWindow, M1"},
        {"RegisterClassA", "{0x0, ptr, 0, 0, M1, null, null, null, null, TestWindow}"},
    };
    EXPECT_EQ(standin::calls(), expected);
}

TEST_F(CallLogTest, LogsKeepTheirLastEntriesInALongRun) {
    HWND window = createWindow();
    SetTimer(window, 1, 10, nullptr);
    // 1500000 ms at one tick per 10 ms make 150000 WM_TIMER messages, more than the 100000 entries
    // either log holds. The oldest are dropped, so back() is still the latest.
    standin::advance(10 * 150000);
    EXPECT_EQ(standin::deliveries().size(), 100000u);
    EXPECT_EQ(standin::deliveries().back().message, UINT(WM_TIMER));
    EXPECT_EQ(standin::calls().size(), 100000u);
    EXPECT_EQ(standin::calls().back().function, "DefWindowProcA");
    standin::clearCalls();
    EXPECT_TRUE(standin::calls().empty());
}

// Off, as after a reset: nothing is written, and the counts still are.
TEST_F(CallLogTest, NothingIsRecordedWhenRecordingIsOff) {
    HWND window = createWindow();
    SetTimer(window, 1, 10, nullptr);
    standin::clearCalls();
    standin::clearDeliveries();
    standin::recordCalls(false);
    standin::advance(100);
    InvalidateRect(window, nullptr, TRUE);
    standin::pump();
    EXPECT_TRUE(standin::calls().empty());
    EXPECT_TRUE(standin::deliveries().empty());
    // 100 ms hold ten ticks of 10 ms. The paint after InvalidateRect comes on top of the new
    // window's first one, which makes two.
    EXPECT_EQ(standin::windowInfo(window).timerMessages, 10);
    EXPECT_EQ(standin::windowInfo(window).paints, 2);
    standin::recordCalls(true);
    KillTimer(window, 1);
    // Calls made while recording was off are not added later, so KillTimer stands alone.
    EXPECT_EQ(standin::calls().size(), 1u);
}
