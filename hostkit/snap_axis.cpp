/*
 * Snaps a span on one screen axis to the edge within reach, the nearer if both are, and otherwise
 * leaves its position alone.
 */
#include "hostkit/snap_axis.h"

#include <algorithm>
#include <limits>

namespace snap_axis {

namespace {

long long distanceBetween(long long a, long long b) {
    return a > b ? a - b : b - a;
}

} // namespace

int snapAxis(int position, int extent, int screenExtent, long long reach) {
    long long start = position;
    long long end = start + extent;
    long long toStart = distanceBetween(start, 0);
    long long toEnd = distanceBetween(end, screenExtent);
    bool nearStart = toStart <= reach;
    bool nearEnd = toEnd <= reach;
    // On a tie the start edge wins.
    if (nearStart && (!nearEnd || toStart <= toEnd))
        return 0;
    if (nearEnd) {
        // An extent of 300 on a 1920 screen lands at 1620; the clamp covers differences beyond
        // int.
        long long snapped = static_cast<long long>(screenExtent) - extent;
        return int(std::clamp<long long>(snapped, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    }
    return position;
}

} // namespace snap_axis
