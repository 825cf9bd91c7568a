// The shell's main window: it has no procedure of its own; the host kit's registrations list
// keeps, per plug-in window, the messages that window asked for, and broadcasts and
// reconfigures are relayed only to those. A window's entries go with it (forgetWindow).
#include "shell_window.h"

#include "call_log.h"
#include "state.h"

namespace standin::detail {

namespace {

hostkit::WindowId idOf(HWND window) {
    return reinterpret_cast<hostkit::WindowId>(window);
}

} // namespace

bool isLiveWindow(hostkit::WindowId window) {
    return findWindow(reinterpret_cast<HWND>(window)) != nullptr;
}

LRESULT shellWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT *list = reinterpret_cast<const UINT *>(lParam);
    if (message == MSG_HOST_REGISTER)
        state().registrations.add(wParam, list);
    else if (message == MSG_HOST_UNREGISTER)
        state().registrations.remove(wParam, list);
    return 0;
}

void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam) {
    state().registrations.relay(message, [&](hostkit::WindowId window) {
        deliver(reinterpret_cast<HWND>(window), message, wParam, lParam);
    });
}

} // namespace standin::detail

using namespace standin::detail;

HWND GetBBWnd() {
    return guarded<HWND>(nullptr, [] {
        logCall("GetBBWnd");
        return shellHandle();
    });
}

void MakeSticky(HWND window) {
    guardedVoid([&] {
        logCall("MakeSticky", window);
        state().registrations.makeSticky(idOf(window));
    });
}

void RemoveSticky(HWND window) {
    guardedVoid([&] {
        logCall("RemoveSticky", window);
        state().registrations.removeSticky(idOf(window));
    });
}
