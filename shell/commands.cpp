// Runs a parsed command against the plug-in over the stand-in; what cannot be done is an error
// line, and the shell goes on.
#include "commands.h"

#include "hostkit/report_lines.h"
#include "png_snapshot.h"
#include "signals.h"
#include "standin/control.h"

#include <cstdio>
#include <vector>

namespace {

// The window a pointer command acts on, or null with the error printed.
HWND visibleWindow(Shell &shell, const char *name) {
    HWND window = shell.session.running ? pluginWindow() : nullptr;
    if (!window) {
        printError(shell.console, std::string(name) + ": the plug-in is not running");
        return nullptr;
    }
    if (!standin::windowInfo(window).visible) {
        printError(shell.console, std::string(name) + ": the window is hidden");
        return nullptr;
    }
    return window;
}

void middleOf(HWND window, int &x, int &y) {
    RECT rect = standin::windowInfo(window).rect;
    x = int((static_cast<long long>(rect.right) - rect.left) / 2);
    y = int((static_cast<long long>(rect.bottom) - rect.top) / 2);
}

void snapshot(Shell &shell, const Command &command) {
    standin::pump(); // the picture as it is once every pending paint is in
    HWND window = shell.session.running ? pluginWindow() : nullptr;
    if (!window) {
        printError(shell.console, "snapshot: the plug-in is not running");
        return;
    }
    std::string error;
    if (!writePngSnapshot(standin::surface(window), command.scale, command.text, error,
                          stopFlagAddress()))
        printError(shell.console, "snapshot: " + error);
}

// Styles as GetWindowLongA reports them, whose visible and topmost bits follow the window's state.
void windowLine(Shell &shell) {
    HWND window = shell.session.running ? pluginWindow() : nullptr;
    if (!window) {
        printError(shell.console, "window: the plug-in is not running");
        return;
    }
    standin::WindowInfo info = standin::windowInfo(window);
    hostkit::WindowFacts facts;
    facts.className = info.className;
    facts.style = (info.style & ~WS_VISIBLE) | (info.visible ? WS_VISIBLE : 0);
    facts.exStyle = (info.exStyle & ~WS_EX_TOPMOST) | (info.topmost ? WS_EX_TOPMOST : 0);
    facts.sticky = info.sticky;
    facts.messages.assign(info.registeredMessages.begin(), info.registeredMessages.end());
    facts.rect = {info.rect.left, info.rect.top, info.rect.right, info.rect.bottom};
    std::vector<long long> hits;
    for (std::int32_t at : hostkit::hitTestPoints(facts.rect))
        hits.push_back(SendMessageA(window, WM_NCHITTEST, 0, LPARAM(at)));
    printOut(shell.console, hostkit::windowLine(facts, hits));
}

void help(Shell &shell) {
    for (const std::string &line : helpLines())
        printOut(shell.console, line);
}

void view(Shell &shell, const Command &command) {
    ViewChoice &choice = shell.console.view;
    if (command.viewShrink)
        choice.shrink = command.scale;
    if (command.viewStyle)
        choice.plain = command.plain;
    printOut(shell.console,
             "view: " + describeView(choice) + ", " + (choice.plain ? "plain" : "colour") +
                 (shell.console.render ? "" : " (not drawn: --no-render or no terminal)"));
}

void info(Shell &shell) {
    for (int field = 1; field <= hostkit::INFO_FIELDS; ++field)
        printOut(shell.console, hostkit::infoLine(field, shell.session.module.pluginInfo(field)));
}

Outcome runChecked(Shell &shell, const Command &command) {
    Session &session = shell.session;
    int x = command.x, y = command.y;
    HWND window = nullptr;
    switch (command.kind) {
    case CommandKind::Nothing: return Outcome::Continue;
    case CommandKind::Wait:
        waitFor(shell.clock, session, command.milliseconds,
                [&shell] { refreshView(shell.console, shell.session); });
        return Outcome::Continue;
    case CommandKind::Click:
        if ((window = visibleWindow(shell, "click"))) {
            if (!command.at)
                middleOf(window, x, y);
            standin::click(window, x, y);
        }
        return Outcome::Continue;
    case CommandKind::Drag:
        if ((window = visibleWindow(shell, "drag"))) {
            int fromX = 0, fromY = 0;
            middleOf(window, fromX, fromY);
            standin::drag(window, fromX, fromY, x, y);
        }
        return Outcome::Continue;
    case CommandKind::Key:
        if ((window = visibleWindow(shell, "key")))
            standin::altF4(window);
        return Outcome::Continue;
    case CommandKind::Broadcast:
        standin::broadcast(command.text);
        noteBroadcast(session, command.text);
        return Outcome::Continue;
    case CommandKind::Reconfigure: standin::reconfigure(); return Outcome::Continue;
    case CommandKind::Snapshot: snapshot(shell, command); return Outcome::Continue;
    case CommandKind::Status:
        printOut(shell.console, statusLine(session));
        return Outcome::Continue;
    case CommandKind::Stop:
        if (!session.running)
            printError(shell.console, "stop: the plug-in is not running");
        stopPlugin(session);
        return Outcome::Continue;
    case CommandKind::Start:
        // The plug-in refuses a second start anyway; saying so here keeps it from looking
        // like a failed one.
        if (session.running) {
            printError(shell.console, "start: the plug-in is already running");
            return Outcome::Continue;
        }
        return startReported(shell) ? Outcome::Continue : Outcome::StartFailed;
    case CommandKind::Window: windowLine(shell); return Outcome::Continue;
    case CommandKind::Info: info(shell); return Outcome::Continue;
    case CommandKind::Help: help(shell); return Outcome::Continue;
    case CommandKind::View: view(shell, command); return Outcome::Continue;
    case CommandKind::Quit: return Outcome::Quit;
    }
    return Outcome::Continue;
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

} // namespace

bool startReported(Shell &shell) {
    const int boxesBefore = shell.console.boxesShown;
    const bool started = startPlugin(shell.session);
    for (const std::string &problem : settingsProblems())
        printError(shell.console, problem);
    if (started) {
        noteUndrawable(shell);
        return true;
    }
    if (shell.console.boxesShown == boxesBefore)
        printError(shell.console, "the plug-in did not start");
    return false;
}

Outcome runCommand(Shell &shell, const Command &command) {
    try {
        return runChecked(shell, command);
    } catch (const std::exception &e) {
        printError(shell.console, std::string("command failed: ") + e.what());
        return Outcome::Continue;
    }
}
