// Edge snapping of a pending move against the primary screen, by the policy the Linux shell's
// stand-in uses (standin/snap_axis.h).
#include "hostkit/snap_axis.h"
#include "shell_exports.h"

void SnapWindowToEdge(WINDOWPOS *pending, int distance, bool) {
    if (!pending || (pending->flags & SWP_NOMOVE) || distance < 0)
        return;
    int width = pending->cx;
    int height = pending->cy;
    // A move that keeps the size may not carry it: take the window's own.
    RECT rect;
    if ((pending->flags & SWP_NOSIZE) && GetWindowRect(pending->hwnd, &rect)) {
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
    pending->x = snap_axis::snapAxis(pending->x, width, GetSystemMetrics(SM_CXSCREEN), distance);
    pending->y = snap_axis::snapAxis(pending->y, height, GetSystemMetrics(SM_CYSCREEN), distance);
}
