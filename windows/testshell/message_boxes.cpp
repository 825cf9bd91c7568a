// A CBT hook on the shell's thread sees each dialog as it is activated; a message box is a dialog
// of the system's class "#32770" whose text is its static control with text. Its controls are
// filled only after the activation, so a timer on the box reads it from inside the box's own
// modal loop. Closing it by a posted OK lets MessageBoxA return as when a user presses OK.
#include "message_boxes.h"

#include "hostkit/quoted.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HHOOK hook = nullptr;
int shown = 0;

std::string windowText(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK findText(HWND child, LPARAM found) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    std::string text = windowText(child);
    if (_stricmp(className, "Static") != 0 || text.empty())
        return TRUE;
    *reinterpret_cast<std::string *>(found) = text;
    return FALSE;
}

const char READ_MARK[] = "BlackboxBoxRead";

constexpr UINT_PTR READ_TIMER_ID = 0x7E57;

void CALLBACK readAndClose(HWND box, UINT, UINT_PTR, DWORD) {
    KillTimer(box, READ_TIMER_ID);
    std::string text;
    EnumChildWindows(box, findText, reinterpret_cast<LPARAM>(&text));
    std::fprintf(stderr, "%s: %s\n", hostkit::spelledOut(windowText(box)).c_str(),
                 hostkit::spelledOut(text).c_str());
    std::fflush(stderr);
    ++shown;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK cbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[32] = {};
        GetClassNameA(window, className, sizeof className);
        // A box may be activated more than once before it closes; it is read once.
        if (std::strcmp(className, "#32770") == 0 && !GetPropA(window, READ_MARK)) {
            SetPropA(window, READ_MARK, reinterpret_cast<HANDLE>(1));
            SetTimer(window, READ_TIMER_ID, USER_TIMER_MINIMUM, readAndClose);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

bool installMessageBoxReader() {
    hook = SetWindowsHookExA(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
    return hook != nullptr;
}

void removeMessageBoxReader() {
    if (hook)
        UnhookWindowsHookEx(hook);
    hook = nullptr;
}

int messageBoxesShown() {
    return shown;
}
