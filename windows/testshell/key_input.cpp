// Keys need no second thread, unlike the pointer: no modal loop waits for them, so the keys are
// queued first and dispatching afterwards delivers them, and what they cause, in order.
#include "key_input.h"

#include "message_loop.h"

#include <windows.h>

namespace {

void sendKey(WORD key, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

} // namespace

void pressAltF4() {
    sendKey(VK_MENU, 0);
    sendKey(VK_F4, 0);
    sendKey(VK_F4, KEYEVENTF_KEYUP);
    sendKey(VK_MENU, KEYEVENTF_KEYUP);
    dispatchFor(INPUT_SETTLE_MS);
}
