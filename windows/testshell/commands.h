// The command script language of the Linux shell, one command a line, run against the plug-in
// in real time on a real window system.
#pragma once

#include "plugin_module.h"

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
    Window,
    Stop,
    Start,
    Info,
    Quit,
};

struct Command {
    CommandKind kind = CommandKind::Nothing;
    std::uint64_t milliseconds = 0; // wait
    bool at = false;                // click at (x, y) rather than the middle of the window
    int x = 0, y = 0;               // click: client point; drag: the move
    std::string text;               // broadcast: the text as given; snapshot: the file
    int scale = 1;                  // snapshot
};

constexpr int MAX_SNAPSHOT_SCALE = 64;

// nullopt with a one-line error naming the command when the line is not one.
std::optional<Command> parseCommand(const std::string &line, std::string &error);

struct Shell {
    PluginModule module;
    bool running = false;
    ULONGLONG startTick = 0;
};

// Errors go to standard error prefixed with the program's name.
void printError(const std::string &line);

// Starts the plug-in. On failure its error box has been printed; should it have shown none,
// a line says the start failed.
bool startReported(Shell &shell);
void stopPlugin(Shell &shell);

enum class Outcome { Continue, Quit, StartFailed };

Outcome runCommand(Shell &shell, const Command &command);
