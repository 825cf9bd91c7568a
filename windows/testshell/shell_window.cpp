// A hidden top-level window of the shell's own class. What the plug-in's windows registered for
// and which are sticky is the host kit's registrations list; this file receives the register
// messages and sends what is relayed through the real window system.
#include "shell_window.h"

#include "hostkit/registrations.h"
#include "shell_exports.h"

namespace {

const char SHELL_CLASS[] = "BlackboxTestShell";

HWND shellWindow = nullptr;

HWND handleOf(hostkit::WindowId window) {
    return reinterpret_cast<HWND>(window);
}

hostkit::WindowId idOf(HWND window) {
    return reinterpret_cast<hostkit::WindowId>(window);
}

hostkit::Registrations registrations{
    [](hostkit::WindowId window) { return IsWindow(handleOf(window)) != FALSE; }};

LRESULT CALLBACK shellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT *list = reinterpret_cast<const UINT *>(lParam);
    switch (message) {
    case MSG_HOST_REGISTER: registrations.add(wParam, list); return 0;
    case MSG_HOST_UNREGISTER: registrations.remove(wParam, list); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

bool createShellWindow(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = shellProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = SHELL_CLASS;
    if (!RegisterClassA(&windowClass))
        return false;
    shellWindow = CreateWindowExA(WS_EX_TOOLWINDOW, SHELL_CLASS, "blackbox", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    return shellWindow != nullptr;
}

void destroyShellWindow() {
    if (shellWindow)
        DestroyWindow(shellWindow);
    shellWindow = nullptr;
}

void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam) {
    registrations.relay(message, [&](hostkit::WindowId window) {
        SendMessageA(handleOf(window), message, wParam, lParam);
    });
}

std::vector<UINT> registeredMessages(HWND window) {
    return registrations.messagesOf(idOf(window));
}

bool isSticky(HWND window) {
    return registrations.isSticky(idOf(window));
}

HWND GetBBWnd() {
    return shellWindow;
}

void MakeSticky(HWND window) {
    registrations.makeSticky(idOf(window));
}

void RemoveSticky(HWND window) {
    registrations.removeSticky(idOf(window));
}
