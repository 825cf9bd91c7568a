// A colour escape is written only when the colour changes along a line, which keeps a frame of
// a typical board to a few kilobytes. Shrinking averages each square of pixels (each channel
// on its own), so a cell smaller than the square still shows as a dimmer dot instead of
// vanishing between samples. Plain characters: '#' both half rows lit, '\'' the upper one,
// '.' the lower one, ' ' neither.
#include "render.h"
#include "standin/screen.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Written by hand: a large window changes colour a hundred thousand times a frame, and a
// formatted print per change would cost more than the plug-in's whole tick.
char *writeChannel(char *at, unsigned value) {
    if (value >= 100)
        *at++ = char('0' + value / 100);
    if (value >= 10)
        *at++ = char('0' + value / 10 % 10);
    *at++ = char('0' + value % 10);
    return at;
}

void writeColour(char *code, std::size_t &length, bool background, std::uint32_t rgb) {
    const char head[] = {'\x1b', '[', background ? '4' : '3', '8', ';', '2', ';'};
    std::copy(std::begin(head), std::end(head), code);
    char *at = writeChannel(code + sizeof head, rgb >> 16 & 0xFF);
    *at++ = ';';
    at = writeChannel(at, rgb >> 8 & 0xFF);
    *at++ = ';';
    at = writeChannel(at, rgb & 0xFF);
    *at++ = 'm';
    length = std::size_t(at - code);
}

// A window shows a handful of colours (the styles' fills and frames), so the escapes of the
// last few are kept written out.
struct ColourCodes {
    static constexpr int SLOTS = 8;
    std::uint32_t rgb[SLOTS];
    char code[SLOTS][24];
    std::size_t length[SLOTS];
    int used = 0;
    int next = 0;
};

std::string_view colourCode(ColourCodes &codes, bool background, std::uint32_t rgb) {
    for (int i = 0; i < codes.used; ++i) {
        if (codes.rgb[i] == rgb)
            return std::string_view(codes.code[i], codes.length[i]);
    }
    const int slot = codes.next;
    codes.next = (codes.next + 1) % ColourCodes::SLOTS;
    codes.used = std::max(codes.used, slot + 1);
    codes.rgb[slot] = rgb;
    writeColour(codes.code[slot], codes.length[slot], background, rgb);
    return std::string_view(codes.code[slot], codes.length[slot]);
}

const char UPPER_HALF_BLOCK[] = "\xe2\x96\x80";

// Appends one picture row (two pixel rows) to out, written first into a row buffer of the
// largest size it can take: byte by byte into memory, one append per row, since a large
// window's frame is megabytes with a colour change at every other pixel.
void appendRow(std::string &out, std::vector<char> &buffer, const std::uint32_t *top,
               const std::uint32_t *bottom, int width, ColourCodes &foreground,
               ColourCodes &background) {
    char *at = buffer.data();
    auto put = [&at](std::string_view text) {
        for (char c : text)
            *at++ = c;
    };
    std::uint32_t upper = 0, lower = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t up = top[x] & 0xFFFFFF;
        const std::uint32_t down = bottom ? bottom[x] & 0xFFFFFF : 0;
        if (x == 0 || up != upper)
            put(colourCode(foreground, false, up));
        if (bottom && (x == 0 || down != lower))
            put(colourCode(background, true, down));
        upper = up;
        lower = down;
        put(std::string_view(UPPER_HALF_BLOCK, sizeof UPPER_HALF_BLOCK - 1));
    }
    put(std::string_view("\x1b[0m\n"));
    out.append(buffer.data(), std::size_t(at - buffer.data()));
}

// The background is what most of the window shows: padding and dead cells. An even sample of a
// few thousand pixels tells it as well as all of them, at a cost that does not grow with the
// window.
std::uint32_t commonestColour(const standin::Surface &surface) {
    constexpr std::size_t SAMPLES = 4096;
    std::size_t step = std::max<std::size_t>(1, surface.pixels.size() / SAMPLES);
    // A step sharing no factor with the width moves across the columns, not down a few of them.
    while (std::gcd(step, std::size_t(surface.width)) != 1)
        ++step;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::uint32_t commonest = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < surface.pixels.size(); i += step) {
        const std::uint32_t pixel = surface.pixels[i];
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

void appendColourRow(std::string &out, const Shrunk &shrunk, int y, int width, int height,
                     ColourCodes &foreground, ColourCodes &background) {
    const bool lowerRow = y + 1 < height;
    bool started = false;
    std::uint32_t upper = 0, lower = 0;
    for (int x = 0; x < width; ++x) {
        std::uint32_t top = shrunk.colour(x, y);
        std::uint32_t bottom = lowerRow ? shrunk.colour(x, y + 1) : 0;
        if (!started || top != upper)
            out += colourCode(foreground, false, top);
        if (lowerRow && (!started || bottom != lower))
            out += colourCode(background, true, bottom);
        started = true;
        upper = top;
        lower = bottom;
        out += UPPER_HALF_BLOCK;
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
    ColourCodes foreground, background;
    // Unshrunk, pixels go straight from the surface: two colour codes of at most 19 bytes and a
    // 3-byte block per pixel, and the line end.
    std::vector<char> buffer;
    if (!format.plain && format.shrink == 1)
        buffer.resize(std::size_t(width) * (3 + 2 * 19) + 8);
    for (int y = 0; y < height; y += 2) {
        if (format.plain) {
            appendPlainRow(out, shrunk, y, width, height);
        } else if (format.shrink == 1) {
            const std::uint32_t *top = surface.pixels.data() + std::size_t(y) * surface.width;
            const std::uint32_t *bottom = y + 1 < height ? top + surface.width : nullptr;
            appendRow(out, buffer, top, bottom, width, foreground, background);
        } else {
            appendColourRow(out, shrunk, y, width, height, foreground, background);
        }
    }
    return out;
}

std::string renderPixels(const standin::Surface &surface, int maxColumns, int maxRows) {
    PictureFormat format;
    format.maxColumns = maxColumns;
    format.maxRows = maxRows;
    return renderPicture(surface, format);
}
