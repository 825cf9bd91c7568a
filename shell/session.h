// The plug-in as this shell runs it: loaded once, started and stopped any number of times.
#pragma once

#include "plugin_module.h"

#include <cstdint>
#include <string>

struct Session {
    PluginModule module;
    bool running = false;
    std::uint64_t ticks = 0; // timer messages delivered since the shell began
    // Real time: the last catch-up found more ticks due than it delivered and coalesced them.
    bool behind = false;
    std::uint64_t coalescedMs = 0; // wall time dropped that way, in all
};

// False when beginPlugin answered 1; its error box has been shown (and printed) by then.
bool startPlugin(Session &session);
// Saves the plug-in's settings: endPlugin writes them.
void stopPlugin(Session &session);

// The plug-in's window, or null while none is open.
HWND pluginWindow();

// Takes the stand-in's record of delivered messages into the tick count and empties it and the
// call log, so neither grows over a long run.
void collectTicks(Session &session);

// One line: time, ticks, whether ticks are being coalesced, position and size, shown or
// hidden, topmost.
std::string statusLine(const Session &session);
