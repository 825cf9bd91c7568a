// Each command first checks what it needs through the shell's operations and says in one line
// what is missing ("click: the window is hidden"); only then does the shell act. The words of
// every error and report live here, so the two shells cannot drift apart in them.
#include "hostkit/command_runner.h"

#include <exception>

namespace hostkit {

namespace {

// Carries out parsed commands through the shell's table of operations. runLines pulls lines from a
// feed; runLine parses each one and passes it to runCommand, which turns exceptions into error
// lines around the switch in runChecked. An Outcome travels back the same way and decides whether
// the loop goes on. The only state changed here directly is the pause flag, which lives in the
// shell and is reached through the runner, so `ops` and `paused` must be set before any command
// runs.
void printError(const CommandRunner &runner, const std::string &line) {
    runner.ops->printError(runner.shell, line);
}

void printOut(const CommandRunner &runner, const std::string &line) {
    runner.ops->printOut(runner.shell, line);
}

// Whether the plug-in's window is there for the command, with the error printed if not.
bool needWindow(const CommandRunner &runner, const char *name, bool shown) {
    // The state is asked anew for each command, since the one before may have stopped the plug-in
    // or hidden its window.
    const WindowState state = runner.ops->window(runner.shell);
    if (state == WindowState::None) {
        printError(runner, std::string(name) + ": the plug-in is not running");
        return false;
    }
    if (shown && state == WindowState::Hidden) {
        printError(runner, std::string(name) + ": the window is hidden");
        return false;
    }
    return true;
}

// A point of the client area, or none given; a point outside would press another window, or
// nothing, and must not step the board.
bool insideWindow(const CommandRunner &runner, const Command &command) {
    if (!command.at)
        return true;
    const Rect rect = runner.ops->windowFacts(runner.shell).rect;
    // Only the size matters, not where the window lies. The right and bottom edges are outside: in
    // a window of 200 by 100, the point 199 99 is accepted and 200 99 refused.
    const long long width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (command.x >= 0 && command.y >= 0 && command.x < width && command.y < height)
        return true;
    printError(runner, "click: " + std::to_string(command.x) + " " + std::to_string(command.y) +
                           " is outside the window (" + std::to_string(width) + " by " +
                           std::to_string(height) + " pixels, 0 0 to " + std::to_string(width - 1) +
                           " " + std::to_string(height - 1) + ")");
    return false;
}

void snapshot(const CommandRunner &runner, const Command &command) {
    // A hidden window will do here, unlike for click, drag and key.
    if (!needWindow(runner, "snapshot", false))
        return;
    std::string error;
    if (!runner.ops->snapshot(runner.shell, command.text, command.scale, error))
        printError(runner, "snapshot: " + error);
}

void windowLine(const CommandRunner &runner) {
    if (!needWindow(runner, "window", false))
        return;
    const WindowFacts facts = runner.ops->windowFacts(runner.shell);
    // One answer per point, in the order hitTestPoints gives them, which the report line relies on
    // to pair them.
    std::vector<long long> hits;
    for (std::int32_t at : hitTestPoints(facts.rect))
        hits.push_back(runner.ops->hitTest(runner.shell, at));
    // The qualifier picks the report's formatter rather than this function of the same name.
    printOut(runner, hostkit::windowLine(facts, hits));
}

Outcome runChecked(CommandRunner &runner, const Command &command) {
    const ShellOps &ops = *runner.ops;
    void *shell = runner.shell;
    switch (command.kind) {
    case CommandKind::Nothing: break;
    case CommandKind::Wait: ops.wait(shell, command.milliseconds); break;
    case CommandKind::Click:
        // The order matters: insideWindow reads the window's rectangle, so there must be a window
        // first.
        if (needWindow(runner, "click", true) && insideWindow(runner, command))
            ops.click(shell, command.at, command.x, command.y);
        break;
    case CommandKind::Drag:
        if (needWindow(runner, "drag", true))
            ops.drag(shell, command.x, command.y);
        break;
    case CommandKind::Key:
        if (needWindow(runner, "key", true))
            ops.key(shell, command.text);
        break;
    case CommandKind::Broadcast:
        // Sent even while the plug-in is stopped, but then the pause flag stays as it was. Whether
        // it runs is asked after sending, so a plug-in that the broadcast ended does not count.
        ops.broadcast(shell, command.text);
        if (ops.running(shell))
            *runner.paused = pausedAfter(*runner.paused, command.text);
        break;
    case CommandKind::Reconfigure: ops.reconfigure(shell); break;
    case CommandKind::Snapshot: snapshot(runner, command); break;
    case CommandKind::Status: printOut(runner, statusLine(ops.statusFacts(shell))); break;
    case CommandKind::Window: windowLine(runner); break;
    case CommandKind::Stop:
        // No early exit is needed after the error, as stopPlugin does nothing when the plug-in is
        // not running.
        if (!ops.running(shell))
            printError(runner, "stop: the plug-in is not running");
        stopPlugin(runner);
        break;
    case CommandKind::Start:
        // The plug-in refuses a second start anyway; saying so here keeps it from looking
        // like a failed one.
        if (ops.running(shell)) {
            printError(runner, "start: the plug-in is already running");
            break;
        }
        // The one command whose failure ends the loop; other failures print a line and continue.
        return startReported(runner) ? Outcome::Continue : Outcome::StartFailed;
    case CommandKind::Info:
        // Fields are numbered from 1, with INFO_FIELDS included.
        for (int field = 1; field <= INFO_FIELDS; ++field)
            printOut(runner, infoLine(field, ops.info(shell, field)));
        break;
    case CommandKind::Help:
        for (const std::string &line : helpLines())
            printOut(runner, line);
        if (runner.helpNote)
            printOut(runner, runner.helpNote);
        break;
    case CommandKind::View:
        // The one operation a command may find null, so it is tested before the call.
        if (ops.view)
            printOut(runner, ops.view(shell, command));
        else
            printError(runner, "view: this shell draws no view");
        break;
    // Nothing is stopped here: quit is only an outcome, which runLines reports as LinesEnd::Quit.
    case CommandKind::Quit: return Outcome::Quit;
    }
    return Outcome::Continue;
}

} // namespace

// A plug-in already running counts as success and keeps its pause flag. Otherwise the flag is
// cleared before the attempt, so it is false even after a failed start.
bool startReported(CommandRunner &runner) {
    const ShellOps &ops = *runner.ops;
    if (ops.running(runner.shell))
        return true;
    // Taken before the start, so that only a box from this attempt counts. If the count is 3
    // before and 4 after, the user has been told; if it is still 3, the line below is printed.
    const int boxesBefore = ops.boxesShown(runner.shell);
    *runner.paused = false;
    if (ops.start(runner.shell))
        return true;
    if (ops.boxesShown(runner.shell) == boxesBefore)
        printError(runner, "the plug-in did not start");
    return false;
}

// The check lets callers use this without knowing the state, while the shell's stop is called only
// on a running plug-in.
void stopPlugin(CommandRunner &runner) {
    if (runner.ops->running(runner.shell))
        runner.ops->stop(runner.shell);
}

// A start that throws yields Continue, not StartFailed, so the loop goes on. Only std::exception
// and its descendants are caught.
Outcome runCommand(CommandRunner &runner, const Command &command) {
    try {
        return runChecked(runner, command);
    } catch (const std::exception &e) {
        printError(runner, std::string("command failed: ") + e.what());
        return Outcome::Continue;
    }
}

Outcome runLine(CommandRunner &runner, const std::string &line) {
    std::string error;
    std::optional<Command> command = parseCommand(line, error);
    if (!command) {
        printError(runner, error);
        return Outcome::Continue;
    }
    Outcome outcome = runCommand(runner, *command);
    // Also runs after a blank line, a failed start and quit, but not after a line that did not
    // parse, which returned above.
    if (runner.ops->afterCommand)
        runner.ops->afterCommand(runner.shell);
    return outcome;
}

LinesEnd runLines(CommandRunner &runner, const LineFeed &feed) {
    // An empty string is still a line; only an empty optional ends the loop.
    while (std::optional<std::string> line = feed.next()) {
        const Outcome outcome = runLine(runner, *line);
        // Comes before the outcome is looked at, so it runs for the last line too, and Broken wins
        // over Quit or StartFailed.
        if (feed.afterLine && !feed.afterLine())
            return LinesEnd::Broken;
        if (outcome == Outcome::Quit)
            return LinesEnd::Quit;
        if (outcome == Outcome::StartFailed)
            return LinesEnd::StartFailed;
    }
    return LinesEnd::Drained;
}

} // namespace hostkit
