// The stand-in's edge snapping of a pending move, by the shared policy (snap_axis.h) against its
// own screen, or against the work area of the monitor the window is on where a shell set them.
// The flag is accepted and ignored: those edges are the only ones there are to snap to.
#include "call_log.h"
#include "hostkit/snap_axis.h"
#include "state.h"

#include <algorithm>
#include <climits>

using namespace standin::detail;

namespace {

long long distanceOutside(long long point, long long low, long long high) {
    return point < low ? low - point : point >= high ? point - high + 1 : 0;
}

// The work area holding the window's centre, else the one nearest to it; the screen if none.
RECT snapArea(long long centreX, long long centreY) {
    RECT best{0, 0, state().screenWidth, state().screenHeight};
    long long bestDistance = -1;
    for (const standin::Monitor &monitor : state().monitors) {
        const RECT &area = monitor.work;
        long long distance = distanceOutside(centreX, area.left, area.right) +
                             distanceOutside(centreY, area.top, area.bottom);
        if (bestDistance < 0 || distance < bestDistance) {
            best = area;
            bestDistance = distance;
        }
    }
    return best;
}

int snapWithin(int position, int extent, LONG low, LONG high, int distance) {
    const long long offset = static_cast<long long>(position) - low;
    const long long span = static_cast<long long>(high) - low;
    const int snapped =
        snap_axis::snapAxis(int(std::clamp<long long>(offset, INT_MIN, INT_MAX)), extent,
                            int(std::clamp<long long>(span, 0, INT_MAX)), distance);
    return snapped == offset ? position : saturate(static_cast<long long>(snapped) + low);
}

} // namespace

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
        const RECT area = snapArea(static_cast<long long>(pending->x) + width / 2,
                                   static_cast<long long>(pending->y) + height / 2);
        pending->x = snapWithin(pending->x, width, area.left, area.right, distance);
        pending->y = snapWithin(pending->y, height, area.top, area.bottom, distance);
    });
}
