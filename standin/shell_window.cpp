// The shell's main window: it has no procedure of its own; it keeps, per plug-in window, the
// messages that window asked for, and relays broadcasts and reconfigures only to those.
#include "shell_window.h"

#include "call_log.h"
#include "state.h"

#include <algorithm>

namespace standin::detail {

namespace {

void registerMessages(HWND window, const UINT *list) {
    Window *target = findWindow(window);
    if (!target || !list)
        return;
    for (std::size_t i = 0; i < MAX_MESSAGE_LIST && list[i]; ++i) {
        auto &registered = target->registered;
        if (std::find(registered.begin(), registered.end(), list[i]) == registered.end())
            registered.push_back(list[i]);
    }
}

void unregisterMessages(HWND window, const UINT *list) {
    Window *target = findWindow(window);
    if (!target)
        return;
    if (!list) {
        target->registered.clear();
        return;
    }
    for (std::size_t i = 0; i < MAX_MESSAGE_LIST && list[i]; ++i) {
        auto &registered = target->registered;
        registered.erase(std::remove(registered.begin(), registered.end(), list[i]),
                         registered.end());
    }
}

} // namespace

LRESULT shellWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    const UINT *list = reinterpret_cast<const UINT *>(lParam);
    if (message == MSG_HOST_REGISTER)
        registerMessages(window, list);
    else if (message == MSG_HOST_UNREGISTER)
        unregisterMessages(window, list);
    return 0;
}

void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam) {
    std::vector<HWND> recipients;
    for (const auto &[handle, window] : state().windows) {
        const auto &registered = window.registered;
        if (std::find(registered.begin(), registered.end(), message) != registered.end())
            recipients.push_back(handle);
    }
    // A recipient may unregister or destroy another one meanwhile: check each before sending.
    for (HWND handle : recipients) {
        Window *target = findWindow(handle);
        if (!target)
            continue;
        const auto &registered = target->registered;
        if (std::find(registered.begin(), registered.end(), message) != registered.end())
            deliver(handle, message, wParam, lParam);
    }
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
        if (Window *target = findWindow(window))
            target->sticky = true;
    });
}

void RemoveSticky(HWND window) {
    guardedVoid([&] {
        logCall("RemoveSticky", window);
        if (Window *target = findWindow(window))
            target->sticky = false;
    });
}
