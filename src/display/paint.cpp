// Painting has no drawing code of its own: it computes rectangles and hands each, with one of
// the shell's current style records, to the shell's gradient painter. The records are fetched
// at every paint so a change of the shell's style shows at once; nothing is cached. The window
// procedure owns the paint's device context and passes it in with what is to be drawn.

#include "display/paint.h"

#include "display/geometry.h"
#include "life/board.h"

#include <cstddef>

PaintStyles fetchPaintStyles(const Settings &settings) {
    return {static_cast<StyleItem *>(GetSettingPtr(settings.base_style)),
            static_cast<StyleItem *>(GetSettingPtr(settings.life_style))};
}

void paintBoard(HDC dc, const RECT &client, const PaintStyles &styles, const Settings &settings,
                const char *board) {
    RECT area = client;
    MakeStyleGradient(dc, &area, styles.background, true);
    if (!board)
        return;
    const int columns = settings.x_num;
    for (int row = 0; row < settings.y_num; ++row) {
        const char *cells = board + std::size_t(row) * std::size_t(columns);
        for (int col = 0; col < columns; ++col) {
            if (cells[col] != CELL_ALIVE)
                continue;
            RECT r = cellRect(settings, row, col);
            MakeStyleGradient(dc, &r, styles.cell, false);
        }
    }
}
