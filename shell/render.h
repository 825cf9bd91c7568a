// The plug-in window as terminal text, two pixel rows per text row: in 24-bit colour with
// upper-half blocks (foreground the upper pixel, background the lower), or in plain
// characters for terminals without colour.
#pragma once

#include "standin/screen.h"

#include <string>

struct PictureFormat {
    int shrink = 1;     // pixels per text column, and per half text row, averaged together
    int maxColumns = 0; // text columns at most, 0: no limit (the rest is cut off)
    int maxRows = 0;    // text rows at most, 0: no limit
    bool plain = false; // characters instead of colours
};

// Every line ends with "\n", in colour after a colour reset, so the picture never wraps or
// scrolls when cut to the terminal.
std::string renderPicture(const standin::Surface &surface, const PictureFormat &format);

// At most maxColumns pixels wide and 2 * maxRows pixels high, in colour, every pixel shown.
std::string renderPixels(const standin::Surface &surface, int maxColumns, int maxRows);

// Plain view: a pixel is lit when its colour is far from the background, the colour most of the
// window shows: the red, green and blue differences add up to more than this. The window's
// border is lit too, and frames the board.
constexpr int PLAIN_LIT_DISTANCE = 96;
