// One thread, as in the shell this stands in for: the loop sleeps until input arrives or the
// next timer is due, runs whole input lines one by one, then brings the clock up to date (real
// time; input first, as a window system ranks it above timer messages) and redraws the window.
#include "loop.h"

#include "line_reader.h"
#include "signals.h"
#include "standin/control.h"

#include <unistd.h>

namespace {

// Runs every whole line read so far. False when the loop is to end, with the status set.
bool runLines(Shell &shell, LineReader &reader, int &status) {
    const bool typed = isatty(reader.fd);
    while (std::optional<std::string> line = nextLine(reader)) {
        if (stopRequested())
            return false;
        if (typed)
            echoCommand(shell.console, *line);
        syncClock(shell.clock);
        hostkit::CommandRunner runner = runnerOf(shell);
        hostkit::Outcome outcome = hostkit::runLine(runner, *line);
        if (outcome == hostkit::Outcome::Quit)
            return false;
        if (outcome == hostkit::Outcome::StartFailed) {
            status = 1;
            return false;
        }
    }
    return true;
}

// Typed at the prompt, keys go to the console's line editor, and each edit is shown at once.
void connectConsole(Shell &shell, LineReader &reader) {
    Console &console = shell.console;
    reader.onTooLong = [&console] {
        printError(console, "command line longer than " + std::to_string(MAX_LINE_BYTES) +
                                " bytes: ignored");
    };
    if (!console.interactive)
        return;
    reader.editor = &console.editor;
    reader.onEdited = [&shell](bool clear) {
        if (clear)
            clearScreen(shell.console);
        refreshView(shell.console, shell.session);
        refreshPrompt(shell.console);
    };
}

} // namespace

int runLoop(Shell &shell, int inputFd) {
    LineReader reader;
    reader.fd = inputFd;
    connectConsole(shell, reader);
    int status = 0;
    idle(shell);
    for (;;) {
        if (!runLines(shell, reader, status) || reader.ended || stopRequested())
            break;
        WaitResult woke = waitReadable(inputFd, millisecondsToNextTimer(shell.clock));
        if (woke == WaitResult::Readable) {
            fillLines(reader);
            continue; // what was typed runs before the next tick
        }
        catchUp(shell.clock, shell.session);
        idle(shell);
    }
    stopPlugin(shell.session);
    // After a signal the output may be a closed pipe or a stalled terminal.
    if (!stopRequested())
        refreshView(shell.console, shell.session);
    return status;
}
