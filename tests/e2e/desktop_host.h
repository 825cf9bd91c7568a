// The third host: verdantile-shell with its window on the X display, clicks and drags given
// with the real pointer and snapshots held against the X window's pixels.
#pragma once

#include "captured_output.h"

#include <string>
#include <vector>

// Whether a display is there to run on.
bool desktopReachable();
// Runs the shell (args without --script) on the script, line by line: a click or drag on a
// shown window is made with the pointer, any other line is sent as it is. A snapshot whose
// pixels the X window does not show ends with status 1 and a line saying so.
Finished runOnDesktop(const std::vector<std::string> &args, const std::string &script,
                      int timeLimitSeconds);
