// The shell's message loop: commands from one input, timers on the wall clock or on `wait`.
#pragma once

#include "commands.h"

// Runs until end of input, quit or a stop request, then stops the plug-in (saving its
// settings). The exit status: 0, or 1 when a start command failed.
int runLoop(Shell &shell, int inputFd);
