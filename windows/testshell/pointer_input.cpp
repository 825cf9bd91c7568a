// Absolute pointer positions are in 1/65536 of the screen; the nearest step can miss the pixel,
// so each move is corrected against where the cursor actually went.
#include "pointer_input.h"

#include "message_loop.h"

namespace {

struct Gesture {
    int x, y, dx, dy;
};

// Pauses between events, so each one is taken in its own pass of the move loop.
constexpr DWORD EVENT_GAP_MS = 20;
constexpr int MOVE_STEPS = 8;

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

void moveTo(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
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

DWORD WINAPI sendGesture(void *parameter) {
    const Gesture &g = *static_cast<const Gesture *>(parameter);
    moveTo(g.x, g.y);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(EVENT_GAP_MS);
    if (g.dx != 0 || g.dy != 0) {
        for (int step = 1; step <= MOVE_STEPS; ++step)
            moveTo(g.x + g.dx * step / MOVE_STEPS, g.y + g.dy * step / MOVE_STEPS);
    }
    sendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(EVENT_GAP_MS);
    return 0;
}

} // namespace

void pressMoveRelease(int x, int y, int dx, int dy) {
    Gesture gesture{x, y, dx, dy};
    HANDLE thread = CreateThread(nullptr, 0, sendGesture, &gesture, 0, nullptr);
    if (!thread)
        return;
    dispatchUntilSignalled(thread);
    CloseHandle(thread);
    // What the release causes (a step, its paint) is queued behind it.
    dispatchFor(INPUT_SETTLE_MS);
}
