// Painting has no drawing code of its own: it computes rectangles and hands each, with one of
// the shell's current style records, to the shell's gradient painter. The records are fetched
// at every paint so a change of the shell's style shows at once; nothing is cached.

#include "display/paint.h"

#include "display/geometry.h"
#include "host/plugin_state.h"

void paintBoard(HWND window) {
    const PluginState &s = pluginState;
    RECT client = {};
    GetClientRect(window, &client);
    StyleItem *background = static_cast<StyleItem *>(GetSettingPtr(s.settings.base_style));
    StyleItem *cell = static_cast<StyleItem *>(GetSettingPtr(s.settings.life_style));
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    MakeStyleGradient(dc, &client, background, true);
    if (s.board) {
        const int columns = s.settings.x_num;
        for (int row = 0; row < s.settings.y_num; ++row) {
            const char *cells = s.board + std::size_t(row) * std::size_t(columns);
            for (int col = 0; col < columns; ++col) {
                if (cells[col] != CELL_ALIVE)
                    continue;
                RECT r = cellRect(s.settings, row, col);
                MakeStyleGradient(dc, &r, cell, false);
            }
        }
    }
    EndPaint(window, &paint);
}
