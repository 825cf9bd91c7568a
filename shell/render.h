// The plug-in window as terminal text: 24-bit colour, upper-half blocks, two pixel rows per
// text row (foreground the upper pixel, background the lower).
#pragma once

#include "standin/control.h"

#include <string>

// At most maxColumns pixels wide and 2 * maxRows pixels high (the rest is cut off, so the
// picture never wraps or scrolls); 0 means no limit. Every line ends with a colour reset.
std::string renderPixels(const standin::Surface &surface, int maxColumns, int maxRows);
