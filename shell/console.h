// Everything the shell prints. With rendering on, the window's picture and a status line are
// kept at the bottom of the terminal and redrawn in place; other output goes above, and the
// next picture starts below it.
#pragma once

#include "session.h"

#include <string>

struct Console {
    bool render = false;
    int drawnLines = 0;    // lines of the picture on screen, 0 when it cannot be redrawn
    std::string lastFrame; // the status and pixels last drawn, to skip identical redraws
    int boxesShown = 0;    // message boxes printed so far
};

// Prints every message box the plug-in shows, as it is shown; call once.
void attachConsole(Console &console);

void printOut(Console &console, const std::string &line);
// "verdantile-shell: " and the line, on standard error.
void printError(Console &console, const std::string &line);
// Something else wrote to the terminal (such as the echo of a typed command): the picture on
// screen is no longer just above the cursor.
void forgetPicture(Console &console);

// Draws the window and the status line when rendering and something changed.
void refreshView(Console &console, const Session &session);
