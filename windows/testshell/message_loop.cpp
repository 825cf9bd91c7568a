// The message loop of the test shell's thread. A message hook counts the plug-in's timer messages
// as the loop removes them, which is how the shell knows ticks went by; the plug-in's window is
// found by its class name, the plug-in's own.
#include "message_loop.h"

#include "plugintables/plugin_name.h"

#include <cstring>

namespace {

HHOOK hook = nullptr;
// Not reset by a stop or a new start, so it runs on over the whole process.
std::uint64_t ticks = 0;

bool isPluginWindow(HWND window) {
    char className[32] = {};
    return window && GetClassNameA(window, className, sizeof className) &&
           std::strcmp(className, PLUGIN_NAME) == 0;
}

LRESULT CALLBACK getMessageProc(int code, WPARAM wParam, LPARAM lParam) {
    const MSG *message = reinterpret_cast<const MSG *>(lParam);
    // Messages merely peeked at reach the hook too; asking for PM_REMOVE keeps one from being
    // counted twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_TIMER &&
        isPluginWindow(message->hwnd))
        ++ticks;
    return CallNextHookEx(hook, code, wParam, lParam);
}

BOOL CALLBACK findPlugin(HWND window, LPARAM found) {
    if (!isPluginWindow(window))
        return TRUE;
    *reinterpret_cast<HWND *>(found) = window;
    return FALSE;
}

} // namespace

bool installTickCounter() {
    hook = SetWindowsHookExA(WH_GETMESSAGE, getMessageProc, nullptr, GetCurrentThreadId());
    return hook != nullptr;
}

void removeTickCounter() {
    if (hook)
        UnhookWindowsHookEx(hook);
    hook = nullptr;
}

std::uint64_t ticksDelivered() {
    return ticks;
}

HWND pluginWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findPlugin, reinterpret_cast<LPARAM>(&found));
    return found;
}

void dispatchPending() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue; // the script, not a quit message, ends this shell
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool dispatchUntilSignalled(HANDLE object, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        dispatchPending();
        DWORD wait = INFINITE;
        if (milliseconds != INFINITE) {
            ULONGLONG now = GetTickCount64();
            if (now >= deadline)
                return object && WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
            wait = DWORD(deadline - now);
        }
        // MWMO_INPUTAVAILABLE also wakes for input that was seen but left in the queue, which
        // would otherwise be slept through.
        DWORD woke =
            object
                ? MsgWaitForMultipleObjectsEx(1, &object, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE)
                : MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // With no object, WAIT_OBJECT_0 means input has arrived, hence the test for object first.
        if (object && woke == WAIT_OBJECT_0) {
            dispatchPending();
            return true;
        }
    }
}

void dispatchFor(DWORD milliseconds) {
    dispatchUntilSignalled(nullptr, milliseconds);
}
