// One thread, as in the shell this stands in for: the loop sleeps until input arrives or the
// next timer is due, runs whole input lines one by one, then brings the clock up to date (real
// time; input first, as a window system ranks it above timer messages) and redraws the window.
// A display's connection, when the window is shown there, is one more input of the same sleep.
#include "loop.h"

#include "desktop.h"
#include "line_reader.h"
#include "signals.h"
#include "standin/control.h"

#include <unistd.h>

namespace {

// The display's events so far; false (and the loss noted) once its connection is gone, or
// once they asked the shell to quit.
bool takeEvents(Shell &shell) {
    if (shell.clock.onEvents && !shell.clock.onEvents())
        shell.clock.eventsLost = true;
    return !shell.clock.eventsLost && !shell.quitAsked;
}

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
        if (!takeEvents(shell)) {
            status = shell.clock.eventsLost ? 1 : status;
            return false;
        }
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
    // A drag's move loop holds the thread; the timers still tick meanwhile.
    desktop::wakeForTimers({[&shell] { return millisecondsToNextTimer(shell.clock); },
                            [&shell] {
                                catchUp(shell.clock, shell.session);
                                idle(shell);
                            }});
    idle(shell);
    for (;;) {
        if (!runLines(shell, reader, status) || reader.ended || stopRequested())
            break;
        if (!takeEvents(shell)) {
            status = shell.clock.eventsLost ? 1 : status;
            break;
        }
        const int inputs[3] = {reader.ended ? -1 : inputFd, shell.clock.eventFd, shell.controlFd};
        bool ready[3] = {};
        WaitResult woke = waitReadableAmong(inputs, 3, millisecondsToNextTimer(shell.clock), ready);
        if (woke == WaitResult::Readable) {
            if (ready[2] && shell.onControl)
                shell.onControl();
            if (ready[0] && !ready[1])
                fillLines(reader);
            if (shell.quitAsked)
                break;
            continue; // what was typed runs before the next tick
        }
        catchUp(shell.clock, shell.session);
        idle(shell);
    }
    desktop::wakeForTimers({});
    stopPlugin(shell.session);
    // After a signal the output may be a closed pipe or a stalled terminal.
    if (!stopRequested()) {
        shell.console.keepLastPicture = true;
        refreshView(shell.console, shell.session);
    }
    return status;
}
