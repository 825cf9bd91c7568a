// The shell's commands, one a line: parsing, and running one against the plug-in.
#pragma once

#include "clock.h"
#include "console.h"
#include "session.h"

#include <cstdint>
#include <optional>
#include <string>

enum class CommandKind {
    Nothing, // a blank line or a # comment
    Wait,
    Click,
    Drag,
    Broadcast,
    Reconfigure,
    Snapshot,
    Status,
    Window, // the window's class, styles, shell registrations and hit test
    Stop,
    Start,
    Info,
    Help,
    View,
    Quit,
};

struct Command {
    CommandKind kind = CommandKind::Nothing;
    std::uint64_t milliseconds = 0; // wait
    bool at = false;                // click at (x, y) rather than the middle of the window
    int x = 0, y = 0;               // click: client point; drag: the move
    std::string text;               // broadcast: the text as given; snapshot: the file
    int scale = 1;                  // snapshot; view: the shrink, 0 to fit
    bool plain = false;             // view: plain characters or colour
    bool viewShrink = false, viewStyle = false; // view: what the line changes
};

// nullopt with a one-line error naming the command when the line is not one.
std::optional<Command> parseCommand(const std::string &line, std::string &error);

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
