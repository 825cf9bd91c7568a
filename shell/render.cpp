// A colour escape is written only when the colour changes along a line, which keeps a frame of
// a typical board to a few kilobytes.
#include "render.h"

#include <algorithm>
#include <cstdio>

namespace {

void appendColour(std::string &out, bool background, std::uint32_t rgb) {
    char code[32];
    std::snprintf(code, sizeof code, "\x1b[%d;2;%u;%u;%um", background ? 48 : 38,
                  unsigned(rgb >> 16 & 0xFF), unsigned(rgb >> 8 & 0xFF), unsigned(rgb & 0xFF));
    out += code;
}

} // namespace

std::string renderPixels(const standin::Surface &surface, int maxColumns, int maxRows) {
    const int width = maxColumns > 0 ? std::min(surface.width, maxColumns) : surface.width;
    int height = surface.height;
    if (maxRows > 0 && height > 2 * maxRows)
        height = 2 * maxRows;
    std::string out;
    for (int y = 0; y < height; y += 2) {
        const bool lowerRow = y + 1 < height;
        bool started = false;
        std::uint32_t upper = 0, lower = 0;
        for (int x = 0; x < width; ++x) {
            std::uint32_t top = surface.at(x, y) & 0xFFFFFF;
            std::uint32_t bottom = lowerRow ? surface.at(x, y + 1) & 0xFFFFFF : 0;
            if (!started || top != upper)
                appendColour(out, false, top);
            if (lowerRow && (!started || bottom != lower))
                appendColour(out, true, bottom);
            started = true;
            upper = top;
            lower = bottom;
            out += "\xe2\x96\x80"; // upper half block
        }
        out += "\x1b[0m\n";
    }
    return out;
}
