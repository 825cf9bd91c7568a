// The probe on the real window system: a message loop bounded by the clock, and gestures made
// with SendInput from a second thread while this one pumps, as the move loop needs.
#include "probe_host.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

namespace probe {

namespace {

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

// In screen coordinates.
struct Gesture {
    int x, y, dx, dy;
};

DWORD WINAPI sendGesture(void *parameter) {
    const Gesture &g = *static_cast<const Gesture *>(parameter);
    sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, g.x, g.y);
    Sleep(50);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(50);
    for (int step = 1; step <= 4 && (g.dx || g.dy); ++step) {
        sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, g.x + g.dx * step / 4,
                  g.y + g.dy * step / 4);
        Sleep(30);
    }
    sendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(50);
    return 0;
}

} // namespace

HINSTANCE moduleHandle() {
    return GetModuleHandleA(nullptr);
}

// Bounded by the time even while messages keep coming, as an unvalidated paint makes them.
void pump(unsigned milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (GetTickCount64() <= end && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

void waitUnpumped(unsigned milliseconds) {
    Sleep(milliseconds);
    pump(5);
}

void gesture(HWND window, int x, int y, int dx, int dy) {
    RECT rect;
    GetWindowRect(window, &rect);
    Gesture g{rect.left + x, rect.top + y, dx, dy};
    HANDLE thread = CreateThread(nullptr, 0, sendGesture, &g, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        pump(0);
    CloseHandle(thread);
    pump(200);
}

void waitPastDoubleClick() {
    pump(GetDoubleClickTime() + 100);
}

bool isVisible(HWND window) {
    return IsWindowVisible(window) != 0;
}

bool isActive(HWND window) {
    return GetActiveWindow() == window;
}

} // namespace probe

int main() {
    _setmode(_fileno(stdout), _O_BINARY); // lines end in LF, for the test that reads them
    return probe::runScenarios();
}
