#pragma once

#include "life/board.h"
#include "life/stale.h"
#include "platform/platform.h"
#include "plugintables/plugin_name.h"
#include "settings/settings.h"

constexpr std::size_t PATH_SIZE = 260; // a Windows path, terminator included

// Everything the plug-in owns, from beginPlugin to endPlugin. One per process.
struct PluginState {
    HWND hwnd; // null before creation and after stop
    char rcPath[PATH_SIZE];
    Board board;
    NeighbourCounts counts;
    Settings settings;
    // This run's state, never saved: a stop and start runs as configured.
    bool paused;      // timer ticks step nothing; clicks and the step command still do
    StaleWatch stale; // since the board was last seeded
};

extern PluginState pluginState;
