#pragma once

#include "host/platform.h"
#include "life/board.h"
#include "life/rule.h"
#include "settings/settings.h"

constexpr std::size_t PATH_SIZE = 260; // a Windows path, terminator included

// Everything the plug-in owns, from beginPlugin to endPlugin. One per process.
struct PluginState {
    HWND hwnd; // null before creation and after stop
    char rcPath[PATH_SIZE];
    Board board;
    NeighbourCounts counts;
    Settings settings;
    char init[INIT_SPEC_SIZE]; // the configured InitSpec
    LifeRule rule;
};

extern PluginState pluginState;

constexpr const char *PLUGIN_NAME = "Verdantile";
