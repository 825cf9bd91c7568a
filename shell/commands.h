// Running the shell's commands (the language is command_line.h) against the plug-in.
#pragma once

#include "clock.h"
#include "console.h"
#include "hostkit/command_line.h"
#include "session.h"

#include <string>

struct Shell {
    Session session;
    Clock clock;
    Console console;
};

// Starts the plug-in. On failure its error box has been printed; should it have shown none,
// a line says the start failed.
bool startReported(Shell &shell);

enum class Outcome { Continue, Quit, StartFailed };

// Errors of a command that cannot be carried out are printed; the shell goes on.
Outcome runCommand(Shell &shell, const Command &command);
