// One thread, as in the shell this stands in for: the loop sleeps in the waiter until input
// arrives, the display has events or the next timer is due, runs whole input lines one by one
// (the kit's runLines), then brings the clock up to date (real time) and redraws the window.
// Input ranks above timers, as a window system ranks it above timer messages: a wait that
// brought input runs it before the next tick. A display's events come in bounded batches, and
// timers are served between two batches, so an event stream cannot hold the clock back.
#include "loop.h"

#include "desktop.h"
#include "line_reader.h"
#include "standin/win32.h"
#include "waiter/waiter.h"

#include <unistd.h>

namespace {

// The display's events so far, one batch; false (and the loss noted) once its connection is
// gone.
bool takeEvents(Shell &shell) {
    if (desktop::isOpen() && !shell.clock.eventsLost && !desktop::handleEvents())
        shell.clock.eventsLost = true;
    return !shell.clock.eventsLost;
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
    bool inputCame = false;
    waiter::Source input;
    input.fd = inputFd;
    input.onReady = [&reader, &inputCame](short) {
        fillLines(reader);
        inputCame = true;
    };
    // No input at all (a desktop start with /dev/null): nothing to register, nothing to end.
    const waiter::Waiter::Id inputId = inputFd >= 0 ? shell.waiter.add(std::move(input)) : 0;

    const bool typed = isatty(inputFd);
    const hostkit::LineFeed feed{[&]() -> std::optional<std::string> {
                                     if (waiter::stopRequested())
                                         return std::nullopt;
                                     std::optional<std::string> line = nextLine(reader);
                                     if (line && typed)
                                         echoCommand(shell.console, *line);
                                     if (line)
                                         syncClock(shell.clock);
                                     return line;
                                 },
                                 [&shell] { return takeEvents(shell); }};
    int status = 0;
    // A drag's move loop holds the thread; the timers still tick meanwhile.
    desktop::wakeForTimers({[&shell] { return millisecondsToNextTimer(shell.clock); },
                            [&shell] {
                                catchUp(shell.clock, shell.session);
                                idle(shell);
                            }});
    idle(shell);
    for (;;) {
        hostkit::CommandRunner runner = runnerOf(shell);
        const hostkit::LinesEnd end = hostkit::runLines(runner, feed);
        if (end != hostkit::LinesEnd::Drained) {
            status = end == hostkit::LinesEnd::Quit ? 0 : 1;
            break;
        }
        if (reader.ended || waiter::stopRequested() || shell.quitAsked)
            break;
        inputCame = false;
        const waiter::Woke woke =
            shell.waiter.wait(waiter::Deadline::afterMs(millisecondsToNextTimer(shell.clock)));
        if (woke == waiter::Woke::Stopped)
            break;
        if (shell.clock.eventsLost) {
            status = 1;
            break;
        }
        if (shell.quitAsked)
            break; // the window manager's close, or quit sent from outside
        if (inputCame)
            continue; // what was typed runs before the next tick
        catchUp(shell.clock, shell.session);
        idle(shell);
    }
    if (inputFd >= 0)
        shell.waiter.remove(inputId);
    desktop::wakeForTimers({});
    stopSession(shell.session);
    // After a signal the output may be a closed pipe or a stalled terminal.
    if (!waiter::stopRequested()) {
        shell.console.keepLastPicture = true;
        refreshView(shell.console, shell.session);
    }
    return status;
}
