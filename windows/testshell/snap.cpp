// Edge snapping of a pending move against the primary screen: an edge within the distance of the
// screen's matching edge is put on it; when both edges of an axis are within reach the nearer one
// wins, the left or top on a tie. The same policy as the Linux shell, in 64-bit arithmetic.
#include "shell_exports.h"

#include <algorithm>
#include <climits>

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
    if (nearEnd)
        return int(
            std::clamp<long long>(static_cast<long long>(screenExtent) - extent, INT_MIN, INT_MAX));
    return position;
}

} // namespace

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
    pending->x = snapAxis(pending->x, width, GetSystemMetrics(SM_CXSCREEN), distance);
    pending->y = snapAxis(pending->y, height, GetSystemMetrics(SM_CYSCREEN), distance);
}
