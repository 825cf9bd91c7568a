#pragma once

#include "platform/platform.h"
#include "settings/settings.h"

// The shell's style records a paint uses, fetched afresh for each paint.
struct PaintStyles {
    StyleItem *background;
    StyleItem *cell;
};

PaintStyles fetchPaintStyles(const Settings &settings);

// The whole client area in the background style, then each live cell of board (x_num by y_num,
// or null for none) in the cell style.
void paintBoard(HDC dc, const RECT &client, const PaintStyles &styles, const Settings &settings,
                const char *board);
