// The shells' command language, one command a line: what a line asks for, and the list help
// prints. Standard library only, so verdantile-shell and the Win32 test shell parse alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The largest snapshot scale: each pixel a 64 by 64 square.
constexpr int MAX_SNAPSHOT_SCALE = 64;
// The largest shrink a user may choose: one text column per 64 pixels.
constexpr int MAX_VIEW_SHRINK = 64;

enum class CommandKind {
    Nothing, // a blank line or a # comment
    Wait,
    Click,
    Drag,
    Key, // a key combination pressed on the window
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

// Whether another program may run the command in a running shell (verdantile-shell --send):
// those that belong to a terminal or a script are refused, wait only where time is virtual.
enum class Sending { Allowed, Refused, VirtualTime };

struct Command {
    CommandKind kind = CommandKind::Nothing;
    std::uint64_t milliseconds = 0; // wait
    bool at = false;                // click at (x, y) rather than the middle of the window
    int x = 0, y = 0;               // click: client point; drag: the move
    std::string text;   // broadcast: the text as given; snapshot: the file; key: its name
    int scale = 1;      // snapshot; view: the shrink, 0 to fit
    bool plain = false; // view: plain characters or colour
    bool viewShrink = false, viewStyle = false; // view: what the line changes
};

// nullopt with a one-line error naming the command when the line is not one.
std::optional<Command> parseCommand(const std::string &line, std::string &error);

Sending sendingOf(CommandKind kind);

// One line a command, its usage and what it does, for help.
std::vector<std::string> helpLines();
// "commands: " and every command's usage, comma-separated, in lines of at most `width`
// characters, each ended by a newline: the short list of a usage text.
std::string commandSummary(std::size_t width);

// The commands' first words, in the table's order.
std::vector<std::string> commandWords();
