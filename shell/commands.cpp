// This shell's side of the host kit's command runner: each operation acts on the stand-in (a
// click is the stand-in's input, a wait runs its clock) and the facts come from its tables.
#include "commands.h"

#include "desktop.h"
#include "png_snapshot.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/screen.h"
#include "waiter/stop_request.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

Shell &of(void *shell) {
    return *static_cast<Shell *>(shell);
}

HWND runningWindow(void *shell) {
    return of(shell).session.running ? pluginWindow() : nullptr;
}

void middleOf(HWND window, int &x, int &y) {
    RECT rect = standin::windowInfo(window).rect;
    x = int((static_cast<long long>(rect.right) - rect.left) / 2);
    y = int((static_cast<long long>(rect.bottom) - rect.top) / 2);
}

void printOutOp(void *shell, const std::string &line) {
    if (ControlAnswer *answer = of(shell).capture)
        answer->out.push_back(line);
    else
        printOut(of(shell).console, line);
}

void printErrorOp(void *shell, const std::string &line) {
    if (ControlAnswer *answer = of(shell).capture)
        answer->err.push_back("verdantile-shell: " + line);
    else
        printError(of(shell).console, line);
}

bool runningOp(void *shell) {
    return of(shell).session.running;
}

hostkit::WindowState windowOp(void *shell) {
    HWND window = runningWindow(shell);
    if (!window)
        return hostkit::WindowState::None;
    return standin::windowInfo(window).visible ? hostkit::WindowState::Shown
                                               : hostkit::WindowState::Hidden;
}

// Said once at start, not on every frame: the view and snapshot say only that there are no pixels.
void noteUndrawable(Shell &shell) {
    HWND window = pluginWindow();
    if (!window)
        return;
    const RECT rect = standin::windowInfo(window).rect;
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 ||
        std::uint64_t(width) * std::uint64_t(height) <= standin::MAX_SURFACE_PIXELS)
        return;
    printError(shell.console,
               "the window is " + std::to_string(width) + " by " + std::to_string(height) +
                   " pixels, more than the " + std::to_string(standin::MAX_SURFACE_PIXELS) +
                   " this shell draws: no picture and no snapshot; the board runs on");
}

bool startOp(void *shell) {
    const bool started = startSession(of(shell).session);
    std::string problems;
    for (const std::string &problem : settingsProblems()) {
        printError(of(shell).console, problem);
        problems += (problems.empty() ? "" : "\n") + problem;
    }
    // With no terminal to read them, the problems of a start come in one box.
    if (!problems.empty() && of(shell).console.showBox)
        of(shell).console.showBox("Verdantile", "The settings have problems:\n" + problems);
    if (started)
        noteUndrawable(of(shell));
    return started;
}

void stopOp(void *shell) {
    stopSession(of(shell).session);
}

int boxesShownOp(void *shell) {
    return of(shell).console.boxesShown;
}

void clickOp(void *shell, bool at, int x, int y) {
    HWND window = runningWindow(shell);
    if (!at)
        middleOf(window, x, y);
    standin::click(window, x, y);
}

void dragOp(void *shell, int dx, int dy) {
    HWND window = runningWindow(shell);
    int fromX = 0, fromY = 0;
    middleOf(window, fromX, fromY);
    standin::drag(window, fromX, fromY, dx, dy);
}

void keyOp(void *shell, const std::string &) {
    standin::altF4(runningWindow(shell)); // the one combination the command language has
}

void broadcastOp(void *, const std::string &text) {
    standin::broadcast(text);
}

void reconfigureOp(void *) {
    standin::reconfigure();
}

bool snapshotOp(void *shell, const std::string &file, int scale, std::string &error) {
    standin::pump(); // the picture as it is once every pending paint is in
    return writePngSnapshot(standin::surface(runningWindow(shell)), scale, file, error,
                            waiter::stopFlagAddress());
}

void waitOp(void *shell, std::uint64_t milliseconds) {
    Shell &self = of(shell);
    waitFor(self.clock, self.session, milliseconds,
            [&self] { refreshView(self.console, self.session); });
}

hostkit::StatusFacts statusFactsOp(void *shell) {
    return statusFacts(of(shell).session);
}

// Styles as GetWindowLongA reports them, whose visible and topmost bits follow the window's state.
hostkit::WindowFacts windowFactsOp(void *shell) {
    standin::WindowInfo info = standin::windowInfo(runningWindow(shell));
    hostkit::WindowFacts facts;
    facts.className = info.className;
    facts.style = (info.style & ~WS_VISIBLE) | (info.visible ? WS_VISIBLE : 0);
    facts.exStyle = (info.exStyle & ~WS_EX_TOPMOST) | (info.topmost ? WS_EX_TOPMOST : 0);
    facts.sticky = info.sticky;
    facts.messages.assign(info.registeredMessages.begin(), info.registeredMessages.end());
    facts.rect = {info.rect.left, info.rect.top, info.rect.right, info.rect.bottom};
    return facts;
}

long long hitTestOp(void *shell, std::int32_t point) {
    return SendMessageA(runningWindow(shell), WM_NCHITTEST, 0, LPARAM(point));
}

const char *infoOp(void *shell, int field) {
    return of(shell).session.module.pluginInfo(field);
}

std::string viewOp(void *shell, const Command &command) {
    Console &console = of(shell).console;
    // With the window on the display the terminal shows no picture until asked for one.
    if (desktop::isOpen() && isatty(STDOUT_FILENO))
        console.render = true;
    ViewChoice &choice = console.view;
    if (command.viewShrink)
        choice.shrink = command.scale;
    if (command.viewStyle)
        choice.plain = command.plain;
    return "view: " + describeView(choice) + ", " + (choice.plain ? "plain" : "colour") +
           (console.render ? "" : " (not drawn: --no-render or no terminal)");
}

// What a message loop does whenever its queue runs dry: paint, then show the result.
void idleOp(void *shell) {
    standin::pump();
    desktop::follow();
    refreshView(of(shell).console, of(shell).session);
}

hostkit::ShellOps standinOps() {
    hostkit::ShellOps ops{};
    ops.printOut = printOutOp;
    ops.printError = printErrorOp;
    ops.running = runningOp;
    ops.window = windowOp;
    ops.start = startOp;
    ops.stop = stopOp;
    ops.boxesShown = boxesShownOp;
    ops.click = clickOp;
    ops.drag = dragOp;
    ops.key = keyOp;
    ops.broadcast = broadcastOp;
    ops.reconfigure = reconfigureOp;
    ops.snapshot = snapshotOp;
    ops.wait = waitOp;
    ops.statusFacts = statusFactsOp;
    ops.windowFacts = windowFactsOp;
    ops.hitTest = hitTestOp;
    ops.info = infoOp;
    ops.view = viewOp;
    ops.afterCommand = idleOp;
    return ops;
}

const hostkit::ShellOps STANDIN_OPS = standinOps();

} // namespace

hostkit::CommandRunner runnerOf(Shell &shell) {
    return {&STANDIN_OPS, &shell, &shell.session.paused,
            "from another program, to the shell of this plug-in folder: verdantile-shell --send "
            "'COMMAND' (all but view, and wait in real time)"};
}

void idle(Shell &shell) {
    idleOp(&shell);
}
