// The plug-in as this shell runs it: loaded once, started and stopped any number of times.
#pragma once

#include "plugin_module.h"

#include <cstdint>
#include <string>

struct Session {
    PluginModule module;
    bool running = false;
    std::uint64_t stoppedTicks = 0; // timer messages delivered to the windows of earlier runs
};

// False when beginPlugin answered 1; its error box has been shown (and printed) by then.
bool startPlugin(Session &session);
// Saves the plug-in's settings: endPlugin writes them.
void stopPlugin(Session &session);

// The plug-in's window, or null while none is open.
HWND pluginWindow();

// Timer messages delivered to the plug-in's windows since the shell began.
std::uint64_t ticksDelivered(const Session &session);

// One line: time, ticks, position and size, shown or hidden, topmost.
std::string statusLine(const Session &session);
