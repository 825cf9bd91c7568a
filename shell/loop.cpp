// One thread, as in the shell this stands in for: the loop sleeps until input arrives or the
// next timer is due, brings the clock up to date (real time), runs whole input lines one by
// one, and redraws the window after each batch.
#include "loop.h"

#include "line_reader.h"
#include "signals.h"
#include "standin/control.h"

#include <unistd.h>

namespace {

// What a message loop does whenever its queue runs dry: paint, then show the result.
void idle(Shell &shell) {
    standin::pump();
    refreshView(shell.console, shell.session);
}

// Runs every whole line read so far. False when the loop is to end, with the status set.
bool runLines(Shell &shell, LineReader &reader, int &status) {
    const bool typed = isatty(reader.fd);
    while (std::optional<std::string> line = nextLine(reader)) {
        if (stopRequested())
            return false;
        if (typed)
            forgetPicture(shell.console); // the terminal echoed the line below the picture
        catchUp(shell.clock, shell.session);
        std::string error;
        std::optional<Command> command = parseCommand(*line, error);
        if (!command) {
            printError(shell.console, error);
            continue;
        }
        Outcome outcome = runCommand(shell, *command);
        idle(shell);
        if (outcome == Outcome::Quit)
            return false;
        if (outcome == Outcome::StartFailed) {
            status = 1;
            return false;
        }
    }
    return true;
}

} // namespace

int runLoop(Shell &shell, int inputFd) {
    LineReader reader;
    reader.fd = inputFd;
    int status = 0;
    idle(shell);
    for (;;) {
        if (!runLines(shell, reader, status) || reader.ended || stopRequested())
            break;
        WaitResult woke = waitReadable(inputFd, millisecondsToNextTimer(shell.clock));
        catchUp(shell.clock, shell.session);
        idle(shell);
        if (woke == WaitResult::Readable)
            fillLines(reader);
    }
    stopPlugin(shell.session);
    refreshView(shell.console, shell.session);
    return status;
}
