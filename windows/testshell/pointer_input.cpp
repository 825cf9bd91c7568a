// Absolute pointer positions are in 1/65536 of the screen; the nearest step can miss the pixel,
// so each move is corrected against where the cursor actually went. A move beyond the screen
// stops at its edge, as a real pointer does.
//
// A press soon after another at the same place is a double click, and a double click on the
// caption does not start the move loop: a drag that would begin with one first waits out the
// double-click time, so it moves the window as the script asks. Clicks are sent as they come.
#include "pointer_input.h"

#include "message_loop.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

struct Gesture {
    int x, y, dx, dy;
    ULONGLONG pressedAt; // set by the sending thread
};

// Pauses between events, so each one is taken in its own pass of the move loop.
constexpr DWORD EVENT_GAP_MS = 20;
constexpr int MOVE_STEPS = 8;
// The system stamps a press a little after it is sent; waiting this much longer covers that.
constexpr ULONGLONG DOUBLE_CLICK_MARGIN_MS = 100;

struct Press {
    ULONGLONG at = 0;
    int x = 0, y = 0;
    bool made = false;
};
Press lastPress;

bool wouldBeDoubleClick(int x, int y) {
    if (!lastPress.made || GetTickCount64() - lastPress.at > GetDoubleClickTime())
        return false;
    return std::abs(x - lastPress.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(y - lastPress.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void sendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

LONG normalised(int pixel, int extent) {
    return LONG((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

// A point on the way: the pointer stops at the screen's edge, as a real one does, so a move
// of any length ends on the screen.
void moveTo(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    x = std::clamp(x, 0, std::max(width, 1) - 1);
    y = std::clamp(y, 0, std::max(height, 1) - 1);
    LONG nx = normalised(x, width), ny = normalised(y, height);
    for (int attempt = 0; attempt < 4; ++attempt) {
        sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, nx, ny);
        Sleep(EVENT_GAP_MS);
        POINT at = {};
        GetCursorPos(&at);
        if (at.x == x && at.y == y)
            return;
        nx += at.x < x ? 1 : at.x > x ? -1 : 0;
        ny += at.y < y ? 1 : at.y > y ? -1 : 0;
    }
}

// The step-th of MOVE_STEPS points from `from` over `distance`, in 64 bits: the script may
// ask for a drag as long as an int holds.
int along(int from, int distance, int step) {
    const long long to = from + static_cast<long long>(distance) * step / MOVE_STEPS;
    return int(std::clamp<long long>(to, INT_MIN, INT_MAX));
}

DWORD WINAPI sendGesture(void *parameter) {
    Gesture &g = *static_cast<Gesture *>(parameter);
    moveTo(g.x, g.y);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    g.pressedAt = GetTickCount64();
    Sleep(EVENT_GAP_MS);
    if (g.dx != 0 || g.dy != 0) {
        for (int step = 1; step <= MOVE_STEPS; ++step)
            moveTo(along(g.x, g.dx, step), along(g.y, g.dy, step));
    }
    sendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(EVENT_GAP_MS);
    return 0;
}

} // namespace

void pressMoveRelease(int x, int y, int dx, int dy) {
    if ((dx != 0 || dy != 0) && wouldBeDoubleClick(x, y)) {
        const ULONGLONG until = lastPress.at + GetDoubleClickTime() + DOUBLE_CLICK_MARGIN_MS;
        const ULONGLONG now = GetTickCount64();
        if (until > now)
            dispatchFor(DWORD(until - now));
    }
    Gesture gesture{x, y, dx, dy, 0};
    HANDLE thread = CreateThread(nullptr, 0, sendGesture, &gesture, 0, nullptr);
    if (!thread)
        return;
    dispatchUntilSignalled(thread);
    CloseHandle(thread);
    lastPress = Press{gesture.pressedAt, x, y, true};
    // What the release causes (a step, its paint) is queued behind it.
    dispatchFor(INPUT_SETTLE_MS);
}
