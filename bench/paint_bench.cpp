// One paint of the default 16 by 16 board, 30 % alive, through the stand-in: the plug-in's
// rectangles and style fetches, and the stand-in's pixel fills and call log behind them.

#include "plugin_start.h"
#include "standin/clock.h"

namespace {

void paintDefaultBoard(benchmark::State &state) {
    TempFolder folder;
    StartedPlugin plugin = startPlugin(state, folder);
    if (!plugin.window)
        return;
    for (auto _ : state) {
        InvalidateRect(plugin.window, nullptr, TRUE);
        standin::pump();
    }
    state.SetItemsProcessed(state.iterations() * 256);
    endPlugin(plugin.instance);
}

BENCHMARK(paintDefaultBoard);

} // namespace
