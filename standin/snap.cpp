// The stand-in's edge snapping of a pending move, by the shared policy (snap_axis.h) against its
// own screen. The flag is accepted and ignored: the screen's edges are the only ones there are to
// snap to.
#include "call_log.h"
#include "hostkit/snap_axis.h"
#include "state.h"

using namespace standin::detail;

void SnapWindowToEdge(WINDOWPOS *pending, int distance, bool flag) {
    guardedVoid([&] {
        logCall("SnapWindowToEdge", static_cast<const WINDOWPOS *>(pending), distance, flag);
        if (!pending || (pending->flags & SWP_NOMOVE) || distance < 0)
            return;
        int width = pending->cx;
        int height = pending->cy;
        // A move that keeps the size may not carry it: take the window's own.
        if (pending->flags & SWP_NOSIZE) {
            if (const Window *window = findWindow(pending->hwnd)) {
                width = window->width;
                height = window->height;
            }
        }
        pending->x = snap_axis::snapAxis(pending->x, width, state().screenWidth, distance);
        pending->y = snap_axis::snapAxis(pending->y, height, state().screenHeight, distance);
    });
}
