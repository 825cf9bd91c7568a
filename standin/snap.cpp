// Edge snapping of a pending move: an edge within the distance of the screen's matching edge is
// put on it. When both edges of an axis are within reach, the nearer one wins, the left or top
// on a tie. All arithmetic is 64-bit, so no window size or position can overflow it. The flag is
// accepted and ignored: the screen's edges are the only ones there are to snap to.
#include "call_log.h"
#include "state.h"

#include <algorithm>
#include <limits>

namespace standin::detail {

namespace {

long long distanceBetween(long long a, long long b) {
    return a > b ? a - b : b - a;
}

int snapAxis(int position, int extent, int screenExtent, long long reach) {
    long long start = position;
    long long end = start + extent;
    long long toStart = distanceBetween(start, 0);
    long long toEnd = distanceBetween(end, screenExtent);
    bool nearStart = toStart <= reach;
    bool nearEnd = toEnd <= reach;
    if (nearStart && (!nearEnd || toStart <= toEnd))
        return 0;
    if (nearEnd) {
        long long snapped = static_cast<long long>(screenExtent) - extent;
        return int(std::clamp<long long>(snapped, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    }
    return position;
}

} // namespace

} // namespace standin::detail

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
        pending->x = snapAxis(pending->x, width, state().screenWidth, distance);
        pending->y = snapAxis(pending->y, height, state().screenHeight, distance);
    });
}
