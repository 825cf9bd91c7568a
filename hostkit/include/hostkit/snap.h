// Edge snapping, the policy both shells share: a pending move is snapped against the work area
// of the monitor the window would be on, each axis on its own (an edge within reach of the
// area's matching edge is put on it; when both edges are within reach the nearer one wins, the
// start, left or top, on a tie). Standard library only, so the Win32 test shell compiles it too;
// each shell gives its own monitors' work areas and its own window sizes.
#pragma once

#include "hostkit/report_lines.h"

#include <vector>

namespace hostkit {

// The window's new start on one axis against an area from 0 to areaExtent. All arithmetic is
// 64-bit, so no window size or position can overflow it.
int snapAxis(int position, int extent, int areaExtent, long long reach);

// The area to snap a window centred there against: the work area holding the centre, else the
// one nearest to it; the screen when there are none.
Rect snapArea(const std::vector<Rect> &workAreas, const Rect &screen, long long centreX,
              long long centreY);

// A pending move's new position (x, y) for a window of the given size; positions stay within
// the int range.
void snapPoint(int &x, int &y, int width, int height, const Rect &area, int distance);

// SnapWindowToEdge over either platform's WINDOWPOS: nothing for a null record, a record that
// does not move (noMove) or a negative distance; a move that keeps the size (noSize) may not
// carry it, so ownSize(hwnd, width, height) gives the window's own, answering false when it
// cannot. workAreas() gives the monitors' work areas, screen the whole screen.
template <typename WindowPos, typename OwnSize, typename WorkAreas>
void snapPending(WindowPos *pending, int distance, unsigned noMove, unsigned noSize,
                 OwnSize ownSize, WorkAreas workAreas, const Rect &screen) {
    if (!pending || (pending->flags & noMove) || distance < 0)
        return;
    int width = pending->cx;
    int height = pending->cy;
    if (pending->flags & noSize) {
        int ownWidth = 0, ownHeight = 0;
        if (ownSize(pending->hwnd, ownWidth, ownHeight))
            width = ownWidth, height = ownHeight;
    }
    int x = pending->x, y = pending->y;
    const Rect area = snapArea(workAreas(), screen, static_cast<long long>(x) + width / 2,
                               static_cast<long long>(y) + height / 2);
    snapPoint(x, y, width, height, area, distance);
    pending->x = x;
    pending->y = y;
}

} // namespace hostkit
