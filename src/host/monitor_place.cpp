// Keeping the window where someone can reach it. A position saved on a monitor that has since
// gone, or one written by hand, would put the window where it can be neither seen nor dragged;
// the window system names the monitor nearest to it, and the window is moved into that
// monitor's work area by the least distance on each axis. A window partly on a monitor is left
// where it is: the person put it there. Sums are taken in 64 bits, so no rectangle overflows.

#include "host/monitor_place.h"

#include "display/geometry.h"

namespace {

bool overlaps(LONG low, LONG high, LONG areaLow, LONG areaHigh) {
    // A window of no extent overlaps where its corner is inside.
    const LONG end = high > low ? high : low + (low < areaHigh ? 1 : 0);
    return low < areaHigh && end > areaLow;
}

// The start of an extent [low, high) moved into [areaLow, areaHigh) by the least distance; the
// start is kept inside when the extent is the larger.
LONG clampStart(LONG low, LONG high, LONG areaLow, LONG areaHigh) {
    const long long extent = static_cast<long long>(high) - low;
    long long start = low;
    if (start + extent > areaHigh)
        start = static_cast<long long>(areaHigh) - extent;
    if (start < areaLow)
        start = areaLow;
    return LONG(start);
}

} // namespace

RECT reachablePlace(const RECT &window) {
    HMONITOR monitor = MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info))
        return window;
    const RECT &work = info.rcWork;
    if (work.right <= work.left || work.bottom <= work.top)
        return window;
    if (overlaps(window.left, window.right, work.left, work.right) &&
        overlaps(window.top, window.bottom, work.top, work.bottom))
        return window;
    const LONG left = clampStart(window.left, window.right, work.left, work.right);
    const LONG top = clampStart(window.top, window.bottom, work.top, work.bottom);
    const RECT placed = {
        left, top, saturateToLong(std::int64_t(left) + (std::int64_t(window.right) - window.left)),
        saturateToLong(std::int64_t(top) + (std::int64_t(window.bottom) - window.top))};
    return placed;
}
