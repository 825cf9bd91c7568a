// A colour escape is written only when the colour changes along a line, which keeps a frame of
// a typical board to a few kilobytes. Shrinking averages each square of pixels (each channel
// on its own), so a cell smaller than the square still shows as a dimmer dot instead of
// vanishing between samples. Plain characters: '#' both half rows lit, '\'' the upper one,
// '.' the lower one, ' ' neither.
#include "render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

void appendColour(std::string &out, bool background, std::uint32_t rgb) {
    char code[32];
    std::snprintf(code, sizeof code, "\x1b[%d;2;%u;%u;%um", background ? 48 : 38,
                  unsigned(rgb >> 16 & 0xFF), unsigned(rgb >> 8 & 0xFF), unsigned(rgb & 0xFF));
    out += code;
}

// The background is what most of the window shows: padding and dead cells.
std::uint32_t commonestColour(const standin::Surface &surface) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::uint32_t commonest = 0;
    std::size_t most = 0;
    for (std::uint32_t pixel : surface.pixels) {
        std::size_t count = ++counts[pixel & 0xFFFFFF];
        if (count > most) {
            most = count;
            commonest = pixel & 0xFFFFFF;
        }
    }
    return commonest;
}

int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return sum;
}

// The picture at a reduced size: one value per shrink by shrink square of pixels.
struct Shrunk {
    const standin::Surface &surface;
    int shrink;
    std::uint32_t background;

    int width() const { return (surface.width + shrink - 1) / shrink; }
    int height() const { return (surface.height + shrink - 1) / shrink; }

    template <typename Visit> void forSquare(int sx, int sy, Visit visit) const {
        const int x1 = std::min(surface.width, (sx + 1) * shrink);
        const int y1 = std::min(surface.height, (sy + 1) * shrink);
        for (int y = sy * shrink; y < y1; ++y)
            for (int x = sx * shrink; x < x1; ++x)
                visit(surface.at(x, y) & 0xFFFFFF);
    }

    std::uint32_t colour(int sx, int sy) const {
        unsigned long long sum[3] = {0, 0, 0}, count = 0;
        forSquare(sx, sy, [&](std::uint32_t rgb) {
            for (int c = 0; c < 3; ++c)
                sum[c] += rgb >> (8 * c) & 0xFF;
            ++count;
        });
        std::uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c)
            rgb |= std::uint32_t(sum[c] / count) << (8 * c);
        return rgb;
    }

    // At least half of the square's pixels lit.
    bool lit(int sx, int sy) const {
        long long lit = 0, count = 0;
        forSquare(sx, sy, [&](std::uint32_t rgb) {
            lit += distance(rgb, background) > PLAIN_LIT_DISTANCE;
            ++count;
        });
        return 2 * lit >= count;
    }
};

void appendColourRow(std::string &out, const Shrunk &shrunk, int y, int width, int height) {
    const bool lowerRow = y + 1 < height;
    bool started = false;
    std::uint32_t upper = 0, lower = 0;
    for (int x = 0; x < width; ++x) {
        std::uint32_t top = shrunk.colour(x, y);
        std::uint32_t bottom = lowerRow ? shrunk.colour(x, y + 1) : 0;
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

void appendPlainRow(std::string &out, const Shrunk &shrunk, int y, int width, int height) {
    static const char glyphs[4] = {' ', '\'', '.', '#'}; // index: upper lit + 2 * lower lit
    for (int x = 0; x < width; ++x) {
        int upper = shrunk.lit(x, y) ? 1 : 0;
        int lower = y + 1 < height && shrunk.lit(x, y + 1) ? 2 : 0;
        out += glyphs[upper + lower];
    }
    out += '\n';
}

} // namespace

std::string renderPicture(const standin::Surface &surface, const PictureFormat &format) {
    std::string out;
    if (surface.width <= 0 || surface.height <= 0 || format.shrink < 1)
        return out;
    const Shrunk shrunk{surface, format.shrink, format.plain ? commonestColour(surface) : 0};
    int width = shrunk.width(), height = shrunk.height();
    if (format.maxColumns > 0)
        width = std::min(width, format.maxColumns);
    if (format.maxRows > 0 && height > 2 * format.maxRows)
        height = 2 * format.maxRows;
    for (int y = 0; y < height; y += 2) {
        if (format.plain)
            appendPlainRow(out, shrunk, y, width, height);
        else
            appendColourRow(out, shrunk, y, width, height);
    }
    return out;
}

std::string renderPixels(const standin::Surface &surface, int maxColumns, int maxRows) {
    PictureFormat format;
    format.maxColumns = maxColumns;
    format.maxRows = maxRows;
    return renderPicture(surface, format);
}
