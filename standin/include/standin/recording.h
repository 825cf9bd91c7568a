// What the stand-in records: the plug-in's calls, the messages delivered, the message boxes.
#pragma once

#include "standin/win32.h"

#include <functional>
#include <string>
#include <vector>

namespace standin {

// Whether the calls and deliveries below are recorded; off after reset. Writing every call as
// text costs far more than the plug-in's own work on a large board, so only a test that reads
// the logs switches them on.
void recordCalls(bool on);

// Every platform and shell call the plug-in made, in order, while recording. Handles are written by
// name: W1, W2, ... for windows in creation order, M1, ... for modules, BB for the shell's window,
// null for none; numbers in decimal, flags and styles in hex (0x213).
//
// Arguments appear in the call's order, joined by ", ". Device contexts are Dn, the one of
// window Wn; style records S1 to S9; a handle that names nothing (never handed out since reset, or
// of a window destroyed since) is ?.
// Texts are written as they are, null for none. Booleans are 1 or 0. A rectangle is
// {left, top, right, bottom}; a WINDOWPOS is {hwnd, insertAfter, x, y, cx, cy, flags}. An
// insert-after argument is a window's name or its number (0, 1, -1, -2). Pointer arguments the
// stand-in only passes on (callbacks, menus, creation data) are ptr or null. Arguments that only
// receive results (PAINTSTRUCT, RECT out, the file name buffer) are left out. A message is
// written by its name (WM_PAINT, MSG_HOST_BROADCAST; a number the names lack in decimal), and so
// is the wParam of one that carries a hit-test answer or a system command (HTCAPTION,
// SC_MOVE|HTCAPTION). A message list sent to the shell is [MSG_HOST_BROADCAST,
// MSG_HOST_RECONFIGURE], without its closing zero. For example:
//   SetWindowPos       W1, -1, 0, 0, 0, 0, 0x213
//   SendMessageA       BB, MSG_HOST_REGISTER, W1, [MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE]
//   DefWindowProcA     W1, WM_PAINT, 0, 0
//   SetTimer           W1, 1, 1000, null
//   InvalidateRect     W1, null, 1
//   MakeStyleGradient  D1, {0, 0, 72, 72}, S1, 1
//   ReadInt            /path/Verdantile.rc, verdantile.x:, 0
//   CreateWindowExA    0x80, Verdantile, null, 0x90000000, 0, 64, 72, 72, null, null, M1, null
//   RegisterClassA     {0x0, ptr, 0, 0, M1, null, null, null, null, Verdantile}
//   GetModuleFileNameA M1, 260
//   SnapWindowToEdge   {W1, 0, 3, 60, 72, 72, 0x15}, 10, 1
// Only calls into the C functions are logged: what the functions of this header do (the move a
// drag makes, the messages of a broadcast) is not, though the plug-in's calls it causes are.
// This log, the deliveries and the message boxes keep their last 100000 entries each.
struct Call {
    std::string function;
    std::string arguments;
    bool operator==(const Call &other) const {
        return function == other.function && arguments == other.arguments;
    }
};
std::vector<Call> calls();
void clearCalls();

// Every message delivered to a window procedure while recording, in order (a message sent from
// inside a procedure comes after the one being handled).
struct Delivery {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};
std::vector<Delivery> deliveries();
void clearDeliveries();

struct MessageBoxShown {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
std::vector<MessageBoxShown> messageBoxes();
// Called as each box is shown; the box itself never waits.
void setMessageBoxHook(std::function<void(const MessageBoxShown &)> hook);
// Called after altF4 or closeRequest when the window is still there: its window procedure
// kept it, which a person pressing Alt+F4 sees as nothing happening.
void setCloseKeptHook(std::function<void()> hook);

} // namespace standin
