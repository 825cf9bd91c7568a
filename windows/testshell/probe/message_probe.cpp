// message_probe.exe: what the real window system does where the plug-in depends on it, printed
// one fact a line ("name: value") so a test can hold the stand-in's model against it. The window
// is made as the plug-in makes its own (tool window, pop-up, visible, 72 by 72 at 0, 64); each
// scenario prints the messages its procedure received, in order, with the details that matter.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

struct MessageName {
    UINT message;
    const char *name;
};

//  number                 name
const MessageName MESSAGE_NAMES[] = {
    {WM_CREATE, "CREATE"},
    {WM_DESTROY, "DESTROY"},
    {WM_MOVE, "MOVE"},
    {WM_SIZE, "SIZE"},
    {WM_ACTIVATE, "ACTIVATE"},
    {WM_SETFOCUS, "SETFOCUS"},
    {WM_KILLFOCUS, "KILLFOCUS"},
    {WM_PAINT, "PAINT"},
    {WM_ERASEBKGND, "ERASEBKGND"},
    {WM_SHOWWINDOW, "SHOWWINDOW"},
    {WM_ACTIVATEAPP, "ACTIVATEAPP"},
    {WM_WINDOWPOSCHANGING, "WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WINDOWPOSCHANGED"},
    {WM_GETMINMAXINFO, "GETMINMAXINFO"},
    {WM_NCCREATE, "NCCREATE"},
    {WM_NCDESTROY, "NCDESTROY"},
    {WM_NCCALCSIZE, "NCCALCSIZE"},
    {WM_NCPAINT, "NCPAINT"},
    {WM_NCACTIVATE, "NCACTIVATE"},
    {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
    {WM_NCLBUTTONUP, "NCLBUTTONUP"},
    {WM_LBUTTONDOWN, "LBUTTONDOWN"},
    {WM_LBUTTONUP, "LBUTTONUP"},
    {WM_SYSCOMMAND, "SYSCOMMAND"},
    {WM_TIMER, "TIMER"},
    {WM_CAPTURECHANGED, "CAPTURECHANGED"},
    {WM_ENTERSIZEMOVE, "ENTERSIZEMOVE"},
    {WM_EXITSIZEMOVE, "EXITSIZEMOVE"},
    {WM_MOVING, "MOVING"},
    {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
};

// Messages about the pointer and the frame that come in numbers not worth listing.
bool isNoise(UINT message) {
    return message == WM_NCHITTEST || message == WM_SETCURSOR || message == WM_MOUSEMOVE ||
           message == WM_NCMOUSEMOVE || message == WM_GETICON || message == WM_NCMOUSELEAVE ||
           message == WM_MOUSELEAVE || message == WM_IME_SETCONTEXT || message == WM_IME_NOTIFY ||
           message == WM_GETTEXT || message == WM_ENTERIDLE ||
           message == 0x0090 /* WM_UAHDESTROYWINDOW */ || message == WM_SYNCPAINT;
}

// Held as text because a message's details must be read while it is handled: what lParam points to
// need not outlive the call. Filled by probeProc, emptied by report or by a plain clear between
// scenarios.
std::vector<std::string> received;
// Switches that main sets before a scenario and probeProc reads. The counters below run the other
// way, so main zeroes them before it starts to count.
bool failNcCreate = false;
bool validatePaint = true;
int paints = 0;
int timers = 0;
bool visibleAtCreate = false;

// A message without a table entry prints as its number in four hex digits, so WM_CANCELMODE comes
// out as 0x001F and still shows in the sequence.
std::string nameOf(UINT message) {
    for (const MessageName &entry : MESSAGE_NAMES) {
        if (entry.message == message)
            return entry.name;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

std::string describe(UINT message, WPARAM wParam, LPARAM lParam) {
    std::string text = nameOf(message);
    char detail[96] = "";
    if (message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) {
        const WINDOWPOS *pos = reinterpret_cast<const WINDOWPOS *>(lParam);
        std::snprintf(detail, sizeof detail, "(flags 0x%X, %d,%d %dx%d)", pos->flags, pos->x,
                      pos->y, pos->cx, pos->cy);
    } else if (message == WM_SHOWWINDOW || message == WM_ACTIVATE || message == WM_NCACTIVATE) {
        std::snprintf(detail, sizeof detail, "(%u)", unsigned(wParam));
    } else if (message == WM_SYSCOMMAND) {
        // Printed unmasked, with the low four bits the system uses for itself: a move begun from
        // the caption is SC_MOVE plus HTCAPTION, 0xF012.
        std::snprintf(detail, sizeof detail, "(0x%X)", unsigned(wParam));
    }
    return text + detail;
}

// Each message is recorded before it is handled, so the ones DefWindowProcA sends while handling
// it are listed after their cause.
LRESULT CALLBACK probeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isNoise(message))
        received.push_back(describe(message, wParam, lParam));
    switch (message) {
    // Zero here makes CreateWindowExA give up and return null.
    case WM_NCCREATE:
        if (failNcCreate)
            return 0;
        break;
    // Sampled inside the handler, because a WS_VISIBLE window has been shown by the time
    // CreateWindowExA returns.
    case WM_CREATE: visibleAtCreate = IsWindowVisible(window) != 0; break;
    // The whole window counts as caption, so a press at any point of it arrives as
    // WM_NCLBUTTONDOWN and the default procedure can start the move loop.
    case WM_NCHITTEST: return HTCAPTION;
    case WM_TIMER: ++timers; return 0;
    case WM_PAINT:
        ++paints;
        if (!validatePaint)
            return 0; // neither BeginPaint nor the default procedure: the region stays
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Bounded by the time even while messages keep coming, as an unvalidated paint makes them.
void pump(DWORD milliseconds) {
    // With 0 the end is the current tick, and the <= below still lets messages through during it.
    // A single dispatch can outlast the bound, as a move loop does until the button is released.
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (GetTickCount64() <= end && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // New input ends this wait early; otherwise the clock is looked at again after 5 ms.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

void fact(const char *name, const std::string &value) {
    std::printf("%s: %s\n", name, value.c_str());
}

// The messages received since the last report, in order.
void report(const char *name) {
    // If nothing was received the value is empty, but the line is still printed.
    std::string text;
    for (const std::string &message : received)
        text += (text.empty() ? "" : " ") + message;
    fact(name, text);
    received.clear();
}

HWND makeWindow(const char *className) {
    return CreateWindowExA(WS_EX_TOOLWINDOW, className, nullptr, WS_POPUP | WS_VISIBLE, 0, 64, 72,
                           72, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Converts pixels to 1/65536 of the screen, rounding up so that the system's rounding down lands
// on the same pixel. On a screen 1920 wide, pixel 36 is 1228.8: 1229 maps back to 36, while 1228
// would give 35. Button events leave x and y at 0 and carry no move flag, so the pointer stays
// put.
void sendMouse(DWORD flags, int x = 0, int y = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG((static_cast<long long>(x) * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) /
                       GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = LONG((static_cast<long long>(y) * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) /
                       GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

struct Gesture {
    int x, y, dx, dy;
};

// Runs on its own thread because the window's thread is held inside the move loop until the
// release sent here. The pauses let that thread take each event before the next one.
DWORD WINAPI sendGesture(void *parameter) {
    const Gesture &g = *static_cast<const Gesture *>(parameter);
    sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, g.x, g.y);
    Sleep(50);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(50);
    // Multiplying before dividing makes the last step land on the full offset: 40,20 goes through
    // 10,5, 20,10 and 30,15. A click skips the loop.
    for (int step = 1; step <= 4 && (g.dx || g.dy); ++step) {
        sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, g.x + g.dx * step / 4,
                  g.y + g.dy * step / 4);
        Sleep(30);
    }
    sendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(50);
    return 0;
}

// The thread works on g in this stack frame, so the function must not return before the thread has
// ended. Waiting for messages as well keeps the window responsive meanwhile.
void gesture(int x, int y, int dx, int dy) {
    Gesture g{x, y, dx, dy};
    HANDLE thread = CreateThread(nullptr, 0, sendGesture, &g, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        pump(0);
    CloseHandle(thread);
    pump(200);
}

} // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY); // lines end in LF, for the test that reads them
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = probeProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Probe";
    RegisterClassA(&windowClass);

    failNcCreate = true;
    HWND refused = makeWindow("Probe");
    fact("nccreate 0 fails creation", refused ? "no" : "yes");
    report("nccreate 0 messages");
    failNcCreate = false;

    HWND window = makeWindow("Probe");
    fact("visible during create", visibleAtCreate ? "yes" : "no");
    // Reported before pumping, to keep what creation sends directly apart from what only arrives
    // through the queue.
    report("create messages");
    pump(200);
    report("after create, pumped");

    // The flags add up to the 0x213 of the report: 0x1 no size, 0x2 no move, 0x10 no activation,
    // 0x200 no owner order.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    report("topmost 0x213");
    ShowWindow(window, SW_HIDE);
    report("show 0 (hide)");
    // Pumping and then clearing drops the late effects of one call, so the next report holds only
    // its own.
    pump(100);
    received.clear();
    ShowWindow(window, SW_SHOWNA);
    fact("active after show 8", GetActiveWindow() == window ? "yes" : "no");
    report("show 8 (show, no activation)");
    pump(100);
    received.clear();
    ShowWindow(window, SW_HIDE);
    pump(100);
    received.clear();
    ShowWindow(window, SW_SHOW);
    fact("active after show 5", GetActiveWindow() == window ? "yes" : "no");
    report("show 5 (show, activate)");
    pump(100);
    received.clear();

    validatePaint = false;
    paints = 0;
    InvalidateRect(window, nullptr, TRUE);
    pump(100);
    fact("paints in 100 ms while not validated", std::to_string(paints));
    validatePaint = true;
    // Uses up the paint still pending from the unvalidated run, which would otherwise be counted
    // in the next one.
    pump(50);
    paints = 0;
    InvalidateRect(window, nullptr, TRUE);
    pump(100);
    fact("paints in 100 ms once validated", std::to_string(paints));
    received.clear();

    // The system does not queue a WM_TIMER for each elapsed period but merges them, so the count
    // should stay far below 30.
    timers = 0;
    SetTimer(window, 1, 10, nullptr);
    Sleep(300); // 30 periods without pumping
    pump(5);
    KillTimer(window, 1);
    fact("timer messages after 30 periods unpumped", std::to_string(timers));
    received.clear();

    gesture(36, 64 + 36, 0, 0);
    report("caption click");
    // The presses are about 350 ms apart: 50 + 50 + 200 after the first and 50 before the second.
    // A double click on the caption is WM_NCLBUTTONDBLCLK, which has no table entry and prints as
    // 0x00A3.
    gesture(36, 64 + 36, 0, 0); // within the double-click time, at the same point
    report("second caption click at once");
    // Without this wait the drag's press would count as a double click and start no move loop.
    pump(GetDoubleClickTime() + 100);
    received.clear();
    gesture(36, 64 + 36, 40, 20);
    RECT rect;
    GetWindowRect(window, &rect);
    report("caption drag by 40,20");
    // A window that follows the whole drag goes from 0,64 to 40,84.
    fact("after drag at", std::to_string(rect.left) + "," + std::to_string(rect.top));

    DestroyWindow(window);
    report("destroy messages");
    return 0;
}
