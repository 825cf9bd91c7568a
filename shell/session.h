// The plug-in as this shell runs it: loaded once, started and stopped any number of times.
#pragma once

#include "hostkit/report_lines.h"
#include "plugin_module.h"

#include <cstdint>
#include <string>
#include <vector>

struct Session {
    PluginModule module;
    bool running = false;
    std::uint64_t stoppedTicks = 0; // timer messages delivered to the windows of earlier runs
    // Every broadcast reaches the plug-in through this shell, so it can tell pause from resume.
    bool paused = false;
    bool saveFailed = false; // a stop could not save the settings: the exit status says so
    // Real time: the last catch-up found more ticks due than it delivered and coalesced them.
    bool behind = false;
    std::uint64_t coalescedMs = 0; // wall time dropped that way, in all
};

// False when beginPlugin answered 1; its error box has been shown (and printed) by then.
bool startSession(Session &session);
// Saves the plug-in's settings: endPlugin writes them, and they reach the disk together, in one
// replace of the file. A save that fails is reported on standard error.
void stopSession(Session &session);

// What reading the settings met and could not use, one line each ("file:line: text"), taken
// from the stand-in.
std::vector<std::string> settingsProblems();

// The plug-in's window, or null while none is open.
HWND pluginWindow();

// Timer messages delivered to the plug-in's windows since the shell began.
std::uint64_t ticksDelivered(const Session &session);

hostkit::StatusFacts statusFacts(const Session &session);
// One line: time, ticks, whether ticks are being coalesced, position and size, shown or
// hidden, topmost, the step period, paused.
std::string statusLine(const Session &session);
