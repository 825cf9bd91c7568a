// message_probe: what the window system does where the plug-in depends on it, printed one fact a
// line ("name: value") so a test can hold each host against the same facts. The window is made
// as the plug-in makes its own (tool window, pop-up, visible, 72 by 72 at 0, 64); each scenario
// prints the messages its procedure received, in order, by name, with the details that matter.
// The scenarios are the same on both hosts; probe_host.h is what differs.
#include "probe_host.h"

#include "message_names.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace probe {

namespace {

// Messages about the pointer and the frame that come in numbers not worth listing.
const char *const NOISE[] = {
    "WM_NCHITTEST",  "WM_SETCURSOR",    "WM_MOUSEMOVE",  "WM_NCMOUSEMOVE",
    "WM_GETICON",    "WM_NCMOUSELEAVE", "WM_MOUSELEAVE", "WM_IME_SETCONTEXT",
    "WM_IME_NOTIFY", "WM_GETTEXT",      "WM_ENTERIDLE",  "WM_SYNCPAINT",
};
constexpr UINT UAH_DESTROY_WINDOW = 0x0090; // sent by some versions before the destruction

// A message without a known name is kept, so an unexpected one still shows up in the report, as
// its number.
bool isNoise(UINT message) {
    if (message == UAH_DESTROY_WINDOW)
        return true;
    const char *name = messages::messageName(message);
    if (!name)
        return false;
    for (const char *noise : NOISE) {
        if (std::strcmp(name, noise) == 0)
            return true;
    }
    return false;
}

// Filled by probeProc and emptied by report; runScenarios also clears it by hand where messages
// belong to no fact.
std::vector<std::string> received;
bool failNcCreate = false;
bool validatePaint = true;
int paints = 0;
int timers = 0;
bool visibleAtCreate = false;

std::string nameOf(UINT message) {
    if (const char *name = messages::messageName(message))
        return name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

bool named(const std::string &name, std::initializer_list<const char *> names) {
    for (const char *candidate : names) {
        if (name == candidate)
            return true;
    }
    return false;
}

// Runs before the message is handled, so WM_WINDOWPOSCHANGING shows the position as it was asked
// for. The pointer in lParam is valid only during the message, which is why the text is made at
// once.
std::string describe(UINT message, WPARAM wParam, LPARAM lParam) {
    const std::string name = nameOf(message);
    char detail[96] = "";
    if (named(name, {"WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED"})) {
        const WINDOWPOS *pos = reinterpret_cast<const WINDOWPOS *>(lParam);
        // Even with every number at its longest this text takes fewer than 70 characters, so it
        // fits detail uncut.
        std::snprintf(detail, sizeof detail, "(flags 0x%X, %d,%d %dx%d)", pos->flags, pos->x,
                      pos->y, pos->cx, pos->cy);
    } else if (named(name, {"WM_SHOWWINDOW", "WM_ACTIVATE", "WM_NCACTIVATE"})) {
        std::snprintf(detail, sizeof detail, "(%u)", unsigned(wParam));
    } else if (name == "WM_SYSCOMMAND") {
        const std::string command = messages::wParamName(message, wParam);
        if (command.empty())
            std::snprintf(detail, sizeof detail, "(0x%X)", unsigned(wParam));
        else
            std::snprintf(detail, sizeof detail, "(%s)", command.c_str());
    }
    return name + detail;
}

// Recording comes before handling, so messages that DefWindowProcA sends from inside one message
// are listed after it.
LRESULT CALLBACK probeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isNoise(message))
        received.push_back(describe(message, wParam, lParam));
    switch (message) {
    case WM_NCCREATE:
        // Zero here makes CreateWindowExA destroy the window and return null, before any
        // WM_CREATE.
        if (failNcCreate)
            return 0;
        break;
    case WM_CREATE: visibleAtCreate = isVisible(window); break;
    // The whole window counts as caption, so a press anywhere on it reaches DefWindowProcA as a
    // caption press and can start the move loop.
    case WM_NCHITTEST: return HTCAPTION;
    case WM_TIMER: ++timers; return 0;
    case WM_PAINT:
        // Counted before the flag is looked at, so paints left unvalidated are counted too.
        ++paints;
        if (!validatePaint)
            return 0; // neither BeginPaint nor the default procedure: the region stays
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void fact(const char *name, const std::string &value) {
    std::printf("%s: %s\n", name, value.c_str());
}

// The messages received since the last report, in order.
void report(const char *name) {
    // With nothing received the fact is still printed, with an empty value, so the number of lines
    // stays the same.
    std::string text;
    for (const std::string &message : received)
        text += (text.empty() ? "" : " ") + message;
    fact(name, text);
    received.clear();
}

// The size is worked out in 64 bits, as the difference of two far-apart edges may not fit a LONG.
// The rectangle 5000, -3000, 5072, -2928 gives "5000,-3000 72x72".
std::string rectText(const RECT &r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(static_cast<long long>(r.right) - r.left) + "x" +
           std::to_string(static_cast<long long>(r.bottom) - r.top);
}

// The monitor MonitorFromRect answers for a rectangle: its work area and whether it is the
// primary one, or "none".
std::string monitorOf(const RECT &rect, DWORD flags) {
    HMONITOR monitor = MonitorFromRect(&rect, flags);
    MONITORINFO info = {};
    // GetMonitorInfoA reads cbSize to learn which record it was given, so it must be set before
    // the call.
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info))
        return "none";
    return rectText(info.rcWork) + (info.dwFlags & MONITORINFOF_PRIMARY ? " primary" : "");
}

HWND makeWindow(const char *className) {
    return CreateWindowExA(WS_EX_TOOLWINDOW, className, nullptr, WS_POPUP | WS_VISIBLE, 0, 64, 72,
                           72, nullptr, nullptr, moduleHandle(), nullptr);
}

} // namespace

// One window is carried through all the scenarios after the first, so their order matters: each
// starts from the position, visibility and activation the one before left. The result is 0
// whatever the facts say; judging them is left to the reader of the output.
int runScenarios() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = probeProc;
    windowClass.hInstance = moduleHandle();
    windowClass.lpszClassName = "Probe";
    RegisterClassA(&windowClass);

    failNcCreate = true;
    HWND refused = makeWindow("Probe");
    fact("nccreate 0 fails creation", refused ? "no" : "yes");
    report("nccreate 0 messages");
    // Must be reset before the next makeWindow, or that window would be refused as well.
    failNcCreate = false;

    HWND window = makeWindow("Probe");
    fact("visible during create", visibleAtCreate ? "yes" : "no");
    report("create messages");
    pump(200);
    report("after create, pumped");

    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    report("topmost 0x213");
    ShowWindow(window, SW_HIDE);
    report("show 0 (hide)");
    // What arrives later through the loop is pumped and dropped, so the next report holds just
    // what its own ShowWindow call sends before returning.
    pump(100);
    received.clear();
    ShowWindow(window, SW_SHOWNA);
    fact("active after show 8", isActive(window) ? "yes" : "no");
    report("show 8 (show, no activation)");
    pump(100);
    received.clear();
    ShowWindow(window, SW_HIDE);
    pump(100);
    received.clear();
    ShowWindow(window, SW_SHOW);
    fact("active after show 5", isActive(window) ? "yes" : "no");
    report("show 5 (show, activate)");
    pump(100);
    received.clear();

    // While the region stays invalid, WM_PAINT is made again each time the loop asks for a
    // message, so one InvalidateRect can give many paints.
    validatePaint = false;
    paints = 0;
    InvalidateRect(window, nullptr, TRUE);
    pump(100);
    fact("paints in 100 ms while not validated", std::to_string(paints));
    validatePaint = true;
    // The region left over from the unvalidated run is painted here, before the counter is reset,
    // so it does not add to the second count.
    pump(50);
    paints = 0;
    InvalidateRect(window, nullptr, TRUE);
    pump(100);
    fact("paints in 100 ms once validated", std::to_string(paints));
    received.clear();

    timers = 0;
    SetTimer(window, 1, 10, nullptr);
    // 300 ms over a 10 ms period. The window system does not queue a WM_TIMER for each missed
    // period, and this count shows what is delivered once the loop runs again.
    waitUnpumped(300); // 30 periods
    KillTimer(window, 1);
    fact("timer messages after 30 periods unpumped", std::to_string(timers));
    received.clear();

    gesture(window, 36, 36, 0, 0);
    report("caption click");
    gesture(window, 36, 36, 0, 0); // within the double-click time, at the same point
    report("second caption click at once");
    // Without this wait the drag's press could count as a double click on the caption, which does
    // not start a move.
    waitPastDoubleClick();
    received.clear();
    gesture(window, 36, 36, 40, 20);
    RECT rect;
    // The window was made at 0,64 and has not been moved since, so a drag followed in full ends at
    // 40,84.
    GetWindowRect(window, &rect);
    report("caption drag by 40,20");
    fact("after drag at", std::to_string(rect.left) + "," + std::to_string(rect.top));

    const RECT farOff = {5000, -3000, 5072, -2928};
    fact("monitor nearest to 5000,-3000", monitorOf(farOff, MONITOR_DEFAULTTONEAREST));
    fact("monitor of 5000,-3000 or none", monitorOf(farOff, MONITOR_DEFAULTTONULL));
    const RECT empty = {100, 100, 100, 100};
    fact("monitor of an empty rectangle on it or none", monitorOf(empty, MONITOR_DEFAULTTONULL));
    MONITORINFO shortRecord = {};
    // One byte too small. The monitor itself is found by nearest, so a refusal can only come from
    // the size.
    shortRecord.cbSize = sizeof shortRecord - 1;
    fact("monitor info with a short record",
         GetMonitorInfoA(MonitorFromRect(&farOff, MONITOR_DEFAULTTONEAREST), &shortRecord)
             ? "read"
             : "refused");
    received.clear();
    // The largest int as a position: with the width kept at 72, the right edge would lie beyond
    // what a LONG holds.
    SetWindowPos(window, nullptr, 2147483647, 2147483647, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    report("move to the far end");
    GetWindowRect(window, &rect);
    fact("moved to the far end", rectText(rect));
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    // -40000 lies below -32768, the least a signed 16-bit coordinate can hold.
    SetWindowPos(window, nullptr, -2147483647 - 1, -40000, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &rect);
    fact("moved to the near end", rectText(rect));
    SetWindowPos(window, nullptr, 40000, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &rect);
    fact("moved to 40000,20", rectText(rect));
    // Drops the messages of the last two moves, so the final report holds the destruction alone.
    received.clear();

    DestroyWindow(window);
    report("destroy messages");
    return 0;
}

} // namespace probe
