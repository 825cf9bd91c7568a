// The window system's modal move loop, as DefWindowProcA runs it for a press on the caption:
// the press becomes WM_SYSCOMMAND SC_MOVE, whose default handling announces the loop
// (WM_ENTERSIZEMOVE), moves the window by the pointer's distance from the press through
// SetWindowPos for every pointer move, and ends at the release (WM_EXITSIZEMOVE). The loop
// takes the release itself: no button-up message reaches the window afterwards. The pointer's
// moves and release come from the control's click or drag, or from a real pointer's feed,
// which the loop waits on as the window system's loop waits for input; with no press under
// way the loop ends at once, as it would for a button already up.
#include "move_loop.h"

#include "state.h"

namespace standin::detail {

void runMoveLoop(HWND handle) {
    deliver(handle, WM_ENTERSIZEMOVE, 0, 0);
    Press &pointer = state().press;
    const Window *window = findWindow(handle);
    const long long startX = window ? window->x : 0;
    const long long startY = window ? window->y : 0;
    while (pointer.buttonDown && findWindow(handle)) {
        ScreenPoint to{};
        if (pointer.feed) {
            const PointerEvent next = (*pointer.feed)();
            if (next.released) {
                pointer.buttonDown = false;
                break;
            }
            to = ScreenPoint{next.x, next.y};
        } else if (pointer.moves.empty()) {
            pointer.buttonDown = false; // the release, taken here
            break;
        } else {
            to = pointer.moves.front();
            pointer.moves.pop_front();
        }
        setWindowPos(handle, nullptr, saturate(startX + to.x - pointer.pressX),
                     saturate(startY + to.y - pointer.pressY), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpPaints(); // the loop dispatches what comes meanwhile
    }
    deliver(handle, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace standin::detail
