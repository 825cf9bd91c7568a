#pragma once

#include "platform/platform.h"

// Where a window of this rectangle can be reached: the rectangle itself when it overlaps the
// work area of the monitor MonitorFromRect picks for it (the nearest one), else the rectangle
// moved wholly into that work area, its top-left corner kept inside when it is larger. The
// rectangle as given when the monitor cannot be read.
RECT reachablePlace(const RECT &window);
