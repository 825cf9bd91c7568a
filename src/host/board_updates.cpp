// The life engine works on whatever board it is given; these run it on the plug-in's own and
// ask for the window to be repainted. No request is made while there is no window (seeding at
// start runs before the window is created). Every generation, from the timer, a click or the
// step command, is watched for a stale board; every seeding starts the watch afresh.

#include "host/board_updates.h"

#include "host/plugin_state.h"
#include "host/seed_cells.h"
#include "life/stale.h"
#include "life/step.h"

namespace {

void requestRepaint() {
    if (pluginState.hwnd)
        InvalidateRect(pluginState.hwnd, nullptr, TRUE);
}

} // namespace

void stepGeneration() {
    PluginState &s = pluginState;
    if (!s.board)
        return;
    stepBoard(s.board, s.counts, s.settings.x_num, s.settings.y_num, s.settings.variation);
    requestRepaint();
    const std::size_t cells = boardBytes(s.settings.x_num, s.settings.y_num);
    if (staleAfterStep(s.stale, s.board, cells, s.settings.restart_stale))
        seedBoard(
            s.settings
                .init); // the configured pattern; a random one draws the generator's next values
}

void seedBoard(const char *initSpec) {
    PluginState &s = pluginState;
    if (!s.board)
        return;
    resetStaleWatch(s.stale);
    if (seedCells(s.board, s.settings.x_num, s.settings.y_num, initSpec ? initSpec : "", s.rcPath))
        requestRepaint();
}
