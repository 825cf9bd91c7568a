// Edge snapping along one axis, the policy both shells share: an edge within reach of the
// screen's matching edge is put on it; when both edges are within reach the nearer one wins, the
// start (left or top) on a tie. Standard library only, so the Win32 test shell compiles it too.
#pragma once

namespace snap_axis {

// The window's new start on the axis. All arithmetic is 64-bit, so no window size or position
// can overflow it.
int snapAxis(int position, int extent, int screenExtent, long long reach);

} // namespace snap_axis
