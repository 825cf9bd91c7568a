// This shell's operations for the host kit's command runner (hostkit/command_runner.h).
#pragma once

#include "hostkit/command_runner.h"
#include "plugin_module.h"

#include <string>

struct Shell {
    PluginModule module;
    bool running = false;
    bool paused = false; // kept by the runner, which sends every broadcast
    ULONGLONG startTick = 0;
    bool saveFailed = false; // a stop could not save the settings: the run ends with status 1
};

// Errors go to standard error prefixed with the program's name.
void printError(const std::string &line);

// The runner over this shell and the real window system.
hostkit::CommandRunner runnerOf(Shell &shell);
