// Everything the shell prints. With rendering on, the window's picture and a status line are
// kept at the bottom of the terminal and redrawn in place; other output goes above. Typed on a
// terminal, a prompt line under them holds the line being edited: redraws of the picture never
// touch it, and output is printed above the picture, which is then drawn again below it.
#pragma once

#include "line_editor.h"
#include "session.h"
#include "terminal.h"
#include "view.h"

#include <functional>
#include <string>

struct Console {
    bool render = false;
    bool interactive = false; // keys typed at a prompt line the console draws
    bool dumb = false;        // no cursor movement: each new picture goes below the last
    bool statusAlone = false; // not rendering, at a prompt: the status line alone above it
                              // (the picture is on the display)
    ViewChoice view;
    LineEditor editor;
    bool shown = false;      // the picture (and the prompt) are on screen just above the cursor
    int drawnLines = 0;      // lines of the picture and status on screen
    std::string lastFrame;   // the picture and status last drawn, to skip identical redraws
    TerminalSize lastSize;   // the terminal's size at the last drawing
    int boxesShown = 0;      // message boxes printed so far
    std::string lastPicture; // the running plug-in's last picture
    bool keepLastPicture = false; // at exit: a stopped plug-in leaves its last picture shown
    // Set where no terminal shows the boxes: each box is also shown this way (caption, text).
    std::function<void(const std::string &, const std::string &)> showBox;
};

// Prints every message box the plug-in shows, as it is shown; call once.
void attachConsole(Console &console);

// Takes over the terminal for line editing when both input and output are one (and it is not
// a dumb one); false leaves everything as it was.
bool startInteractive(Console &console, int inputFd);
// Leaves the last picture on screen, the cursor on a fresh line and the terminal as it was.
void closeConsole(Console &console);

void printOut(Console &console, const std::string &line);
// "verdantile-shell: " and the line, on standard error.
void printError(Console &console, const std::string &line);
// Something else wrote to the terminal (such as the echo of a typed command): the picture on
// screen is no longer just above the cursor.
void forgetPicture(Console &console);
// A typed command is about to run: at the prompt it is kept above the picture, "> " before it.
void echoCommand(Console &console, const std::string &line);

// Draws the window and the status line when rendering and something changed.
void refreshView(Console &console, const Session &session);
// Draws the prompt line again after an edit.
void refreshPrompt(Console &console);
// Clears the terminal; the next refreshView draws everything afresh.
void clearScreen(Console &console);
