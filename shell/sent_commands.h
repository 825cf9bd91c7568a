// Commands sent from outside (verdantile-shell --send) run in this shell as typed ones do.
#pragma once

#include "commands.h"

// Runs the line, its output and errors caught for the answer. A command that belongs to a
// terminal or a script is refused; quit stops the plug-in (saving) before it answers, and the
// loop then ends.
ControlAnswer runSent(Shell &shell, const std::string &line);

// The line said when no socket can be offered, or empty when it is open; the shell runs on.
std::string openControl(ControlServer &server, const std::string &modulePath, bool lockHeld);
