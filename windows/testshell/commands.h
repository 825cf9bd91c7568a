// Running the shells' command language (shell/command_line.h), one command a line, against the
// plug-in in real time on a real window system.
#pragma once

#include "hostkit/command_line.h"
#include "plugin_module.h"

#include <string>

struct Shell {
    PluginModule module;
    bool running = false;
    bool paused = false; // every broadcast comes through this shell, so it follows pause and resume
    ULONGLONG startTick = 0;
    bool saveFailed = false; // a stop could not save the settings: the run ends with status 1
};

// Errors go to standard error prefixed with the program's name.
void printError(const std::string &line);

// Starts the plug-in. On failure its error box has been printed; should it have shown none,
// a line says the start failed.
bool startReported(Shell &shell);
void stopPlugin(Shell &shell);

enum class Outcome { Continue, Quit, StartFailed };

Outcome runCommand(Shell &shell, const Command &command);
