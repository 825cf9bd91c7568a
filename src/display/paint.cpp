// Painting has no drawing code of its own: it computes rectangles and hands each, with one of
// the shell's current style records, to the shell's gradient painter. The records are fetched
// at every paint so a change of the shell's style shows at once; nothing is cached. The window
// procedure owns the paint's device context and passes it in with what is to be drawn.

#include "display/paint.h"

#include "display/geometry.h"
#include "life/board.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

PaintStyles fetchPaintStyles(const Settings &settings) {
    return {static_cast<StyleItem *>(GetSettingPtr(settings.base_style)),
            static_cast<StyleItem *>(GetSettingPtr(settings.life_style))};
}

namespace {

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ULL;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the scan reads byte i at bits 8i");

// Bit 8i+7 set where byte i of the eight at cells is CELL_ALIVE, every other bit clear. A random
// board defeats the branch predictor on a cell-by-cell test; eight at a time it mostly holds.
std::uint64_t liveBytes(const char *cells) {
    std::uint64_t word;
    std::memcpy(&word, cells, sizeof word);
    const std::uint64_t x = word ^ (EVERY_BYTE * std::uint8_t(CELL_ALIVE)); // 0 where alive
    const std::uint64_t low = EVERY_BYTE * 0x7F;
    // In each byte, adding 0x7F to its low seven bits carries into bit 7 exactly when one of
    // them is set, and never into the next byte; with x's own bit 7, bit 7 then marks every
    // byte that is not 0.
    return ~(((x & low) + low) | x | low);
}

} // namespace

void paintBoard(HDC dc, const RECT &client, const PaintStyles &styles, const Settings &settings,
                const char *board) {
    RECT area = client;
    MakeStyleGradient(dc, &area, styles.background, true);
    if (!board)
        return;
    // Copied out: the compiler must otherwise read them again after every call to the shell.
    const int columns = settings.x_num, rows = settings.y_num;
    const int left = settings.x_padding, width = settings.cell_width;
    const int top = settings.y_padding, height = settings.cell_height;
    StyleItem *cell = styles.cell;
    for (int row = 0; row < rows; ++row) {
        const char *cells = board + std::size_t(row) * std::size_t(columns);
        const LONG cellTop = cellEdge(top, row, height);
        const LONG cellBottom = cellEdge(top, std::int64_t(row) + 1, height);
        auto paintCell = [&](int col) {
            RECT r{cellEdge(left, col, width), cellTop,
                   cellEdge(left, std::int64_t(col) + 1, width), cellBottom};
            MakeStyleGradient(dc, &r, cell, false);
        };
        int col = 0;
        for (; columns - col >= 8; col += 8)
            for (std::uint64_t live = liveBytes(cells + col); live; live &= live - 1)
                paintCell(col + __builtin_ctzll(live) / 8);
        for (; col < columns; ++col)
            if (cells[col] == CELL_ALIVE)
                paintCell(col);
    }
}
