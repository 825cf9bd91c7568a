#pragma once

#include "standin/win32.h"

namespace standin::detail {

// Runs the move loop for a caption press on the window; returns after the release.
void runMoveLoop(HWND window);

} // namespace standin::detail
