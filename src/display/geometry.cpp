/*
 * Turns cell counts, cell sizes and padding into the window's size and the rectangle of one cell.
 * The window counts the padding on both sides, a cell's edges only the padding before it. Every
 * result is narrowed through one clamp.
 */
#include "display/geometry.h"

#include <cstdint>
#include <limits>

namespace {

LONG saturate(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return LONG(value < lowest ? lowest : value > highest ? highest : value);
}

// padding + count * size; each term stays well inside 64 bits for 32-bit inputs.
LONG edge(int padding, std::int64_t count, int size) {
    return saturate(std::int64_t(padding) + count * size);
}

} // namespace

int windowWidth(const Settings &s) {
    return saturate(std::int64_t(s.x_num) * s.cell_width + 2 * std::int64_t(s.x_padding));
}

int windowHeight(const Settings &s) {
    return saturate(std::int64_t(s.y_num) * s.cell_height + 2 * std::int64_t(s.y_padding));
}

RECT cellRect(const Settings &s, int row, int col) {
    RECT r;
    r.left = edge(s.x_padding, col, s.cell_width);
    // Widened before adding one, so the largest col cannot overflow. Padding 2, width 10 and col 3
    // give 32 to 42.
    r.right = edge(s.x_padding, std::int64_t(col) + 1, s.cell_width);
    r.top = edge(s.y_padding, row, s.cell_height);
    r.bottom = edge(s.y_padding, std::int64_t(row) + 1, s.cell_height);
    return r;
}
