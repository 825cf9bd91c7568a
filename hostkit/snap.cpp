// The area is chosen by the window's centre, as a window system places a window on the monitor
// that holds most of it; each axis is then snapped in the area's own coordinates and moved back,
// with every sum in 64 bits and the result held to the int range. A position the snap leaves
// alone is returned exactly as given, however far outside the area it lies.
#include "hostkit/snap.h"

#include <algorithm>
#include <climits>

namespace hostkit {

namespace {

long long distanceBetween(long long a, long long b) {
    return a > b ? a - b : b - a;
}

long long distanceOutside(long long point, long long low, long long high) {
    return point < low ? low - point : point >= high ? point - high + 1 : 0;
}

int toInt(long long value) {
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int snapWithin(int position, int extent, long long low, long long high, int distance) {
    const long long offset = static_cast<long long>(position) - low;
    const int snapped = snapAxis(toInt(offset), extent, toInt(std::max(high - low, 0LL)), distance);
    return snapped == offset ? position : toInt(static_cast<long long>(snapped) + low);
}

} // namespace

int snapAxis(int position, int extent, int areaExtent, long long reach) {
    long long start = position;
    long long end = start + extent;
    long long toStart = distanceBetween(start, 0);
    long long toEnd = distanceBetween(end, areaExtent);
    bool nearStart = toStart <= reach;
    bool nearEnd = toEnd <= reach;
    if (nearStart && (!nearEnd || toStart <= toEnd))
        return 0;
    if (nearEnd)
        return toInt(static_cast<long long>(areaExtent) - extent);
    return position;
}

Rect snapArea(const std::vector<Rect> &workAreas, const Rect &screen, long long centreX,
              long long centreY) {
    Rect best = screen;
    long long bestDistance = -1;
    for (const Rect &area : workAreas) {
        const long long distance = distanceOutside(centreX, area.left, area.right) +
                                   distanceOutside(centreY, area.top, area.bottom);
        if (bestDistance < 0 || distance < bestDistance) {
            best = area;
            bestDistance = distance;
        }
    }
    return best;
}

void snapPoint(int &x, int &y, int width, int height, const Rect &area, int distance) {
    x = snapWithin(x, width, area.left, area.right, distance);
    y = snapWithin(y, height, area.top, area.bottom, distance);
}

} // namespace hostkit
