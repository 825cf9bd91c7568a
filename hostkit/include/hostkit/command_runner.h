// Running the command language against the plug-in, once for both shells: the runner checks
// what a command needs (a running plug-in, a shown window), prints the error lines and the
// reports, and calls a small record of operations each shell fills in for its window system.
#pragma once

#include "hostkit/command_line.h"
#include "hostkit/report_lines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hostkit {

enum class WindowState { None, Hidden, Shown };

// One shell's side of every command. Each operation is handed back the `shell` pointer of the
// runner. All are required except view, which a shell that draws none leaves null, and
// afterCommand.
struct ShellOps {
    void (*printOut)(void *shell, const std::string &line);
    // The line without the program's name; the shell adds it.
    void (*printError)(void *shell, const std::string &line);

    bool (*running)(void *shell);
    // The plug-in's window; None while the plug-in is stopped or has no window.
    WindowState (*window)(void *shell);
    // beginPlugin answered 0. Whatever the start reports of its own (settings problems, the
    // first paint) is the shell's; a box the plug-in showed is counted by boxesShown.
    bool (*start)(void *shell);
    // endPlugin, the settings saved; only called while running.
    void (*stop)(void *shell);
    int (*boxesShown)(void *shell);

    // Press and release at the client point, or at the middle of the window unless `at`.
    void (*click)(void *shell, bool at, int x, int y);
    // Press at the middle, move by (dx, dy), release.
    void (*drag)(void *shell, int dx, int dy);
    // The key combination by its name in the command (alt+f4), pressed on the shown window.
    void (*key)(void *shell, const std::string &name);
    void (*broadcast)(void *shell, const std::string &text);
    void (*reconfigure)(void *shell);
    // Writes the window's picture once every pending paint is in; false with the reason.
    bool (*snapshot)(void *shell, const std::string &file, int scale, std::string &error);
    // Lets the time pass, timers firing as the shell's clock says.
    void (*wait)(void *shell, std::uint64_t milliseconds);

    StatusFacts (*statusFacts)(void *shell);
    WindowFacts (*windowFacts)(void *shell);
    // The window's answer to WM_NCHITTEST at the packed screen point.
    long long (*hitTest)(void *shell, std::int32_t point);
    const char *(*info)(void *shell, int field);

    // The view command's report after applying it; null where the shell draws no view.
    std::string (*view)(void *shell, const Command &command);
    // What the shell does once a command has run (paint, show the result); may be null.
    void (*afterCommand)(void *shell);
};

struct CommandRunner {
    const ShellOps *ops = nullptr;
    void *shell = nullptr;
    // The shell's record of pause: every broadcast goes through the runner, so it follows the
    // plug-in's pause and resume; a start clears it. The shell reads it for its status facts.
    bool *paused = nullptr;
    // A last line of help about this shell alone (null: none).
    const char *helpNote = nullptr;
};

enum class Outcome { Continue, Quit, StartFailed };

// Starts the plug-in unless it runs. On failure its error box has been shown; should it have
// shown none, a line says the start failed.
bool startReported(CommandRunner &runner);
// Stops the plug-in if it runs.
void stopPlugin(CommandRunner &runner);

// Errors of a command that cannot be carried out, an exception included, are printed; the
// shell goes on.
Outcome runCommand(CommandRunner &runner, const Command &command);
// Parses and runs one line; a line that is no command is an error line.
Outcome runLine(CommandRunner &runner, const std::string &line);

// Where a shell's loop takes its lines from: the next one ready (none: none yet), and what to
// do after each has run (null: nothing); afterLine answers false when the run cannot go on.
struct LineFeed {
    std::function<std::optional<std::string>()> next;
    std::function<bool()> afterLine;
};
enum class LinesEnd {
    Drained,     // no line ready now: the loop waits for more
    Quit,        // quit
    StartFailed, // a start command failed: exit status 1
    Broken,      // afterLine answered false: exit status 1
};
// Runs every line the feed has ready, one by one, as both shells' loops do.
LinesEnd runLines(CommandRunner &runner, const LineFeed &feed);

} // namespace hostkit
