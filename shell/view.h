// How the window's picture fits the terminal: shrunk to fit (the default), or at a shrink the
// user chose and then cut, with a line saying what is not shown.
#pragma once

#include "standin/screen.h"
#include "terminal.h"

#include <string>

struct ViewChoice {
    int shrink = 0;     // pixels per text column and half row; 0: the smallest that fits
    bool plain = false; // characters instead of colours
};

// TERM unset or "dumb": a terminal that cannot move its cursor.
bool isDumbTerminal();
// NO_COLOR set and not empty, or a dumb terminal.
bool wantsPlainView();

// The picture for a terminal of this room (the rows left for the picture itself, zeros: no
// limit), followed by a line saying where and how much is cut when it does not fit.
std::string viewText(const standin::Surface &surface, const ViewChoice &choice, TerminalSize room);

// "fit", or the shrink as "1:N".
std::string describeView(const ViewChoice &choice);
