// A colour escape is written only when the colour changes along a line, which keeps a frame of
// a typical board to a few kilobytes.
#include "render.h"

#include <algorithm>
#include <string_view>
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

const char upperHalfBlock[] = "\xe2\x96\x80";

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
        put(std::string_view(upperHalfBlock, sizeof upperHalfBlock - 1));
    }
    put(std::string_view("\x1b[0m\n"));
    out.append(buffer.data(), std::size_t(at - buffer.data()));
}

} // namespace

std::string renderPixels(const standin::Surface &surface, int maxColumns, int maxRows) {
    const int width = maxColumns > 0 ? std::min(surface.width, maxColumns) : surface.width;
    int height = surface.height;
    if (maxRows > 0 && height > 2 * maxRows)
        height = 2 * maxRows;
    ColourCodes foreground, background;
    // Two colour codes of at most 19 bytes and a 3-byte block per pixel, and the line end.
    std::vector<char> buffer(std::size_t(width) * (3 + 2 * 19) + 8);
    std::string out;
    for (int y = 0; y < height; y += 2) {
        const std::uint32_t *top = surface.pixels.data() + std::size_t(y) * surface.width;
        const std::uint32_t *bottom = y + 1 < height ? top + surface.width : nullptr;
        appendRow(out, buffer, top, bottom, width, foreground, background);
    }
    return out;
}
