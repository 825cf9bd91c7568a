#pragma once

#include "host/platform.h"

// The whole client area in the background style, then each live cell in the cell style.
void paintBoard(HWND window);
