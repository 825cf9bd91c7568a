// Message delivery: every message the stand-in or the plug-in sends reaches the window procedure
// synchronously and is recorded. The window is looked up again after each procedure returns,
// since the procedure may have destroyed it.
#include "call_log.h"
#include "move_loop.h"
#include "shell_window.h"
#include "state.h"

#include <algorithm>

namespace standin::detail {

LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window *target = findWindow(window);
    if (!target || !target->procedure)
        return 0;
    WNDPROC procedure = target->procedure;
    if (!state().recording)
        return procedure(window, message, wParam, lParam);
    DeliveryLog &log = state().deliveries;
    std::uint64_t sequence = log.dropped + log.entries.size();
    if (log.entries.size() >= LOG_CAPACITY) {
        log.entries.pop_front();
        ++log.dropped;
    }
    log.entries.push_back(Delivery{window, message, wParam, lParam, 0});
    LRESULT result = procedure(window, message, wParam, lParam);
    // Nested deliveries may have pushed this entry out of the log meanwhile.
    if (sequence >= log.dropped && sequence - log.dropped < log.entries.size())
        log.entries[std::size_t(sequence - log.dropped)].result = result;
    return result;
}

LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == shellHandle())
        return shellWindowMessage(message, wParam, lParam);
    return deliver(window, message, wParam, lParam);
}

namespace {

bool isShellRegistration(HWND window, UINT message) {
    return window == shellHandle() &&
           (message == MSG_HOST_REGISTER || message == MSG_HOST_UNREGISTER);
}

} // namespace

} // namespace standin::detail

using namespace standin::detail;

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded<LRESULT>(0, [&] {
        if (isShellRegistration(window, message))
            logCall("SendMessageA", window, Message{message}, reinterpret_cast<HWND>(wParam),
                    MessageList{reinterpret_cast<const UINT *>(lParam)});
        else
            logMessageCall("SendMessageA", window, message, wParam, lParam);
        return sendMessage(window, message, wParam, lParam);
    });
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded<LRESULT>(0, [&]() -> LRESULT {
        logMessageCall("DefWindowProcA", window, message, wParam, lParam);
        Window *target = findWindow(window);
        if (!target)
            return 0;
        switch (message) {
        case WM_NCCREATE: return TRUE;
        case WM_NCHITTEST: return HTCLIENT;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION)
                deliver(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MOVE)
                runMoveLoop(window);
            else if ((wParam & 0xFFF0) == SC_CLOSE)
                deliver(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && (lParam & LPARAM(1) << 29))
                deliver(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_CLOSE: destroyWindow(window); return 0;
        case WM_PAINT:
            // As Windows does for a procedure that leaves painting to it: the window is valid.
            target->paintPending = false;
            target->erasePending = false;
            return 0;
        case WM_ERASEBKGND: return 0; // class brushes are not kept: nothing to erase with
        default: return 0;
        }
    });
}
