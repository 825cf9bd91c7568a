// The calls the plug-in makes into the window system and the shell, scenario by scenario, each
// stated as a static table that one helper compares with the log, reporting the test's own line.
// Messages, hit-test answers and system commands are written by name, as the log writes them.
// "<rc>" stands for the settings file's path; an expected argument text ending in '*' matches
// any text that starts with what comes before it (for pointers whose value differs from run to
// run).

#include "default_settings.h"
#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct ExpectedCall {
    std::string function;
    std::string arguments;
};
using CallTable = std::vector<ExpectedCall>;

// As the call log shows a default: a boolean as a number.
std::string loggedValue(const DefaultSetting &setting) {
    if (std::string(setting.type) != "Bool")
        return setting.value;
    return std::string(setting.value) == "true" ? "1" : "0";
}

// The written keys' defaults as the reader or the writer of each one is called with it.
CallTable defaultSettingCalls(const std::string &verb) {
    CallTable calls;
    for (const DefaultSetting &setting : defaultSettings)
        calls.push_back({verb + setting.type,
                         std::string("<rc>, ") + setting.key + ", " + loggedValue(setting)});
    return calls;
}

// Every key of the table, written or read only, in its order, as the start reads it.
CallTable readSettingCalls() {
    CallTable calls;
    for (const SettingKey &k : settingKeys) {
        const SettingType type = settingType(k);
        const std::string value = type != SettingType::Bool           ? k.fallback
                                  : std::string(k.fallback) == "true" ? "1"
                                                                      : "0";
        calls.push_back({std::string("Read") + default_settings_detail::shellFunctionType(type),
                         std::string("<rc>, ") + k.key + ", " + value});
    }
    return calls;
}

CallTable joined(std::initializer_list<CallTable> parts) {
    CallTable calls;
    for (const CallTable &part : parts)
        calls.insert(calls.end(), part.begin(), part.end());
    return calls;
}

bool argumentsMatch(const std::string &expected, const std::string &actual) {
    if (!expected.empty() && expected.back() == '*')
        return actual.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
    return expected == actual;
}

class CallSequenceTest : public PluginTest {
  protected:
    void expectCalls(const CallTable &expected, const char *file, int line) {
        const std::size_t N = expected.size();
        const std::string rc = folder.file("Verdantile.rc");
        std::vector<standin::Call> actual = standin::calls();
        standin::clearCalls();
        testing::ScopedTrace trace(file, line, "call sequence");
        for (std::size_t i = 0; i < N || i < actual.size(); ++i) {
            if (i >= N) {
                ADD_FAILURE() << "unexpected call " << i << ": " << actual[i].function << "("
                              << actual[i].arguments << ")";
                continue;
            }
            if (i >= actual.size()) {
                ADD_FAILURE() << "missing call " << i << ": " << expected[i].function;
                continue;
            }
            std::string arguments = actual[i].arguments;
            for (std::size_t at; (at = arguments.find(rc)) != std::string::npos;)
                arguments.replace(at, rc.size(), "<rc>");
            EXPECT_EQ(actual[i].function, expected[i].function) << "call " << i;
            EXPECT_TRUE(argumentsMatch(expected[i].arguments, arguments))
                << "call " << i << " " << actual[i].function << ": expected "
                << expected[i].arguments << ", got " << arguments;
        }
    }
};

#define EXPECT_CALLS(table) expectCalls(table, __FILE__, __LINE__)

// One paint of the board: the background, then each live cell's rectangle, in the order given.
CallTable paintCalls(std::initializer_list<const char *> cells) {
    // clang-format off
    CallTable calls = {
        {"GetClientRect",      "W1"},
        {"GetSettingPtr",      "1"},
        {"GetSettingPtr",      "7"},
        {"BeginPaint",         "W1"},
        {"DefWindowProcA",     "W1, WM_ERASEBKGND, *"},
        {"MakeStyleGradient",  "D1, {0, 0, 72, 72}, S1, 1"},
    };
    // clang-format on
    for (const char *cell : cells)
        calls.push_back({"MakeStyleGradient", std::string("D1, ") + cell + ", S7, 0"});
    calls.push_back({"EndPaint", "W1"});
    calls.push_back({"DefWindowProcA", "W1, WM_PAINT, 0, 0"});
    return calls;
}

// The blinker, standing and lying, about the board's centre.
const std::initializer_list<const char *> verticalBlinker = {"{36, 32, 40, 36}", "{36, 36, 40, 40}",
                                                             "{36, 40, 40, 44}"};
const std::initializer_list<const char *> horizontalBlinker = {
    "{32, 36, 36, 40}", "{36, 36, 40, 40}", "{40, 36, 44, 40}"};

// clang-format off
const CallTable startCalls = joined({
    {{"GetModuleFileNameA", "M1, 260"}},
    readSettingCalls(),
    {{"RegisterClassA",     "{0x0, ptr, 0, 0, M1, null, null, null, null, Verdantile}"},
     // the saved place checked against the nearest monitor before the window opens
     {"MonitorFromRect",    "{0, 64, 72, 136}, 0x2"},
     {"GetMonitorInfoA",    "0x7000"},
     {"CreateWindowExA",    "0x80, Verdantile, null, 0x90000000, 0, 64, 72, 72, null, null, M1, null"},
     // inside creation
     {"DefWindowProcA",     "W1, WM_NCCREATE, 0, *"},
     {"SetWindowPos",       "W1, -1, 0, 0, 0, 0, 0x213"},
     {"SnapWindowToEdge",   "{W1, -1, 0, 64, 72, 72, 0x213}, 10, 1"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"},
     {"MakeSticky",         "W1"},
     {"GetBBWnd",           ""},
     {"SendMessageA",       "BB, MSG_HOST_REGISTER, W1, [MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE]"},
     {"SetTimer",           "W1, 1, 1000, null"},
     {"DefWindowProcA",     "W1, WM_CREATE, 0, *"},
     // shown once created, through SetWindowPos: the snap leaves a record without a move alone
     {"SnapWindowToEdge",   "{W1, 0, 0, 64, 72, 72, 0x43}, 10, 1"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"}},
});

// On the desktop layer: created at the bottom (insert-after 1), and the show, which comes as a
// raise to the top (insert-after 0), is turned into one to the bottom before the snap sees it.
const CallTable desktopLayerStartCalls = joined({
    {{"GetModuleFileNameA", "M1, 260"}},
    defaultSettingCalls("Read"),
    {{"ReadString",         "<rc>, verdantile.variation:, 23/3"},
     {"ReadInt",            "<rc>, verdantile.restart_stale:, 0"},
     {"RegisterClassA",     "{0x0, ptr, 0, 0, M1, null, null, null, null, Verdantile}"},
     {"MonitorFromRect",    "{0, 64, 72, 136}, 0x2"},
     {"GetMonitorInfoA",    "0x7000"},
     {"CreateWindowExA",    "0x80, Verdantile, null, 0x90000000, 0, 64, 72, 72, null, null, M1, null"},
     {"DefWindowProcA",     "W1, WM_NCCREATE, 0, *"},
     {"SetWindowPos",       "W1, 1, 0, 0, 0, 0, 0x213"},
     {"SnapWindowToEdge",   "{W1, 1, 0, 64, 72, 72, 0x213}, 10, 1"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"},
     {"MakeSticky",         "W1"},
     {"GetBBWnd",           ""},
     {"SendMessageA",       "BB, MSG_HOST_REGISTER, W1, [MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE]"},
     {"SetTimer",           "W1, 1, 1000, null"},
     {"DefWindowProcA",     "W1, WM_CREATE, 0, *"},
     {"SnapWindowToEdge",   "{W1, 1, 0, 64, 72, 72, 0x43}, 10, 1"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"},
     // and put at the bottom once more, now that it is shown
     {"SetWindowPos",       "W1, 1, 0, 0, 0, 0, 0x213"},
     {"SnapWindowToEdge",   "{W1, 1, 0, 64, 72, 72, 0x213}, 10, 1"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"}},
});

const CallTable emptyPaintCalls = paintCalls({});

const CallTable tickCalls = joined({
    {{"InvalidateRect",     "W1, null, 1"}},
    paintCalls(verticalBlinker),
});

// The press goes into the move loop, which takes the release: its end is what steps.
const CallTable clickCalls = joined({
    {{"DefWindowProcA",     "W1, WM_NCLBUTTONDOWN, HTCAPTION, *"},
     {"DefWindowProcA",     "W1, WM_SYSCOMMAND, SC_MOVE|HTCAPTION, *"},
     {"DefWindowProcA",     "W1, WM_ENTERSIZEMOVE, 0, 0"},
     {"InvalidateRect",     "W1, null, 1"},
     {"DefWindowProcA",     "W1, WM_EXITSIZEMOVE, 0, 0"}},
    paintCalls(horizontalBlinker),
});

const CallTable dragCalls = joined({
    {{"DefWindowProcA",     "W1, WM_NCLBUTTONDOWN, HTCAPTION, *"},
     {"DefWindowProcA",     "W1, WM_SYSCOMMAND, SC_MOVE|HTCAPTION, *"},
     {"DefWindowProcA",     "W1, WM_ENTERSIZEMOVE, 0, 0"},
     {"SnapWindowToEdge",   "{W1, 0, 5, 64, 72, 72, 0x15}, 10, 1"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
     {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"},
     {"InvalidateRect",     "W1, null, 1"},
     {"DefWindowProcA",     "W1, WM_EXITSIZEMOVE, 0, 0"}},
    paintCalls(verticalBlinker),
});

// Alt+F4: the key and the system command go to the default procedure, which turns them into the
// close message; the plug-in answers that itself, so nothing is destroyed.
const CallTable closeCalls = {
    {"DefWindowProcA",     "W1, WM_SYSKEYDOWN, 115, 540934145"},
    {"DefWindowProcA",     "W1, WM_SYSCOMMAND, SC_CLOSE, 0"},
};

// A display change: the window's place is checked against the nearest monitor; on one, nothing
// moves; off every monitor, one move onto it, which the snap sees as any move.
// The lParam is the screen of 1280 by 1024 (1024 << 16 | 1280).
const CallTable displayChangeOnMonitorCalls = {
    {"GetWindowRect",      "W1"},
    {"MonitorFromRect",    "{0, 64, 72, 136}, 0x2"},
    {"GetMonitorInfoA",    "0x7000"},
    {"DefWindowProcA",     "W1, WM_DISPLAYCHANGE, 32, 67110144"},
};

const CallTable displayChangeOffMonitorCalls = {
    {"GetWindowRect",      "W1"},
    {"MonitorFromRect",    "{0, 64, 72, 136}, 0x2"},
    {"GetMonitorInfoA",    "0x7000"},
    {"SetWindowPos",       "W1, 0, 500, 64, 0, 0, 0x15"},
    {"SnapWindowToEdge",   "{W1, 0, 500, 64, 72, 72, 0x15}, 10, 1"},
    {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGING, 0, *"},
    {"DefWindowProcA",     "W1, WM_WINDOWPOSCHANGED, 0, *"},
    {"DefWindowProcA",     "W1, WM_DISPLAYCHANGE, 32, 67110144"},
};

const CallTable stopCalls = joined({
    {{"GetWindowRect",      "W1"},
     {"DestroyWindow",      "W1"},
     {"KillTimer",          "W1, 1"},
     {"GetBBWnd",           ""},
     {"SendMessageA",       "BB, MSG_HOST_UNREGISTER, W1, [MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE]"},
     {"RemoveSticky",       "W1"},
     {"DefWindowProcA",     "W1, WM_DESTROY, 0, 0"},
     {"UnregisterClassA",   "Verdantile, M1"}},
    defaultSettingCalls("Write"),
});
// clang-format on

TEST_F(CallSequenceTest, StartPaintAndStopFromAnEmptyFolder) {
    start();
    EXPECT_CALLS(startCalls);
    SendMessageA(window(), MSG_HOST_BROADCAST, 0, LPARAM("@Verdantile.init none"));
    standin::clearCalls();
    standin::pump();
    EXPECT_CALLS(emptyPaintCalls);
    endPlugin(instance);
    EXPECT_CALLS(stopCalls);
}

TEST_F(CallSequenceTest, OnTheDesktopLayerItIsCreatedAndShownAtTheBottom) {
    folder.write("Verdantile.rc", "verdantile.on_desktop: true\n");
    start();
    EXPECT_CALLS(desktopLayerStartCalls);
}

TEST_F(CallSequenceTest, TickClickAndDrag) {
    start();
    SendMessageA(window(), MSG_HOST_BROADCAST, 0, LPARAM("@Verdantile.init random(0/1)"));
    standin::pump();
    // A horizontal blinker in the middle, placed through a pattern file.
    folder.write("blinker.txt", "3 1\n###\n");
    standin::broadcast("@Verdantile.init file(blinker.txt)");
    standin::clearCalls();
    standin::advance(1000);
    EXPECT_CALLS(tickCalls);
    standin::click(window(), 3, 3);
    EXPECT_CALLS(clickCalls);
    standin::drag(window(), 3, 3, 5, 0);
    EXPECT_CALLS(dragCalls);
}

TEST_F(CallSequenceTest, AltF4IsAnsweredWithoutDestroying) {
    start();
    standin::pump();
    standin::clearCalls();
    standin::altF4(window());
    EXPECT_CALLS(closeCalls);
    endPlugin(instance);
    EXPECT_CALLS(stopCalls);
}

TEST_F(CallSequenceTest, ADisplayChangeMovesTheWindowOnlyWhenItIsOnNoMonitor) {
    start();
    standin::pump();
    standin::clearCalls();
    standin::displayChanged();
    EXPECT_CALLS(displayChangeOnMonitorCalls);
    standin::setMonitors({{{500, 0, 1280, 1024}, {500, 0, 1280, 1024}}});
    standin::displayChanged();
    EXPECT_CALLS(displayChangeOffMonitorCalls);
}

} // namespace
