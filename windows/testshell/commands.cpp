// Each command acts through the real window system: pointer commands send real mouse input, the
// status and window lines read the window's real state back, a wait runs the message loop.
#include "commands.h"

#include "key_input.h"
#include "message_boxes.h"
#include "message_loop.h"
#include "png_file.h"
#include "pointer_input.h"
#include "settings_file.h"
#include "shell_exports.h"
#include "shell_window.h"
#include "snapshot.h"

#include "hostkit/report_lines.h"

#include <cstdio>

namespace {

void printOut(const std::string &line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

HWND runningWindow(const Shell &shell) {
    return shell.running ? pluginWindow() : nullptr;
}

// The window a pointer command acts on, or null with the error printed.
HWND visibleWindow(const Shell &shell, const char *name) {
    HWND window = runningWindow(shell);
    if (!window) {
        printError(std::string(name) + ": the plug-in is not running");
        return nullptr;
    }
    if (!IsWindowVisible(window)) {
        printError(std::string(name) + ": the window is hidden");
        return nullptr;
    }
    return window;
}

POINT screenPoint(HWND window, const Command &command) {
    RECT client = {};
    GetClientRect(window, &client);
    POINT point{client.right / 2, client.bottom / 2};
    if (command.at)
        point = POINT{command.x, command.y};
    ClientToScreen(window, &point);
    return point;
}

void wait(std::uint64_t milliseconds) {
    constexpr std::uint64_t longest = 0x7FFFFFFF;
    for (; milliseconds > longest; milliseconds -= longest)
        dispatchFor(DWORD(longest));
    dispatchFor(DWORD(milliseconds));
}

void snapshot(const Shell &shell, const Command &command) {
    dispatchPending();
    HWND window = runningWindow(shell);
    if (!window) {
        printError("snapshot: the plug-in is not running");
        return;
    }
    ClientPixels picture = readClientPixels(window);
    std::string error = "cannot read the window's pixels";
    if (picture.width == 0 || !writePng(command.text, picture.width, picture.height, picture.pixels,
                                        command.scale, error))
        printError("snapshot: " + error);
}

hostkit::Rect rectOf(const RECT &rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::string statusLine(const Shell &shell) {
    hostkit::StatusFacts facts;
    facts.elapsedMs = GetTickCount64() - shell.startTick;
    facts.ticks = ticksDelivered();
    HWND window = runningWindow(shell);
    RECT rect;
    facts.running = window && GetWindowRect(window, &rect);
    if (facts.running) {
        facts.rect = rectOf(rect);
        facts.visible = IsWindowVisible(window);
        facts.topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    facts.paused = shell.paused;
    return hostkit::statusLine(facts);
}

// The window's class and styles as the window system reports them, and what the shell keeps.
void windowLine(const Shell &shell) {
    HWND window = runningWindow(shell);
    if (!window) {
        printError("window: the plug-in is not running");
        return;
    }
    hostkit::WindowFacts facts;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    facts.className = className;
    facts.style = std::uint32_t(GetWindowLongA(window, GWL_STYLE));
    facts.exStyle = std::uint32_t(GetWindowLongA(window, GWL_EXSTYLE));
    facts.sticky = isSticky(window);
    std::vector<UINT> registered = registeredMessages(window);
    facts.messages.assign(registered.begin(), registered.end());
    RECT rect = {};
    GetWindowRect(window, &rect);
    facts.rect = rectOf(rect);
    std::vector<long long> hits;
    for (std::int32_t at : hostkit::hitTestPoints(facts.rect))
        hits.push_back(SendMessageA(window, WM_NCHITTEST, 0, LPARAM(at)));
    printOut(hostkit::windowLine(facts, hits));
}

void info(const Shell &shell) {
    for (int field = 1; field <= hostkit::INFO_FIELDS; ++field)
        printOut(hostkit::infoLine(field, shell.module.pluginInfo(field)));
}

} // namespace

void printError(const std::string &line) {
    std::fflush(stdout);
    std::fprintf(stderr, "blackbox: %s\n", line.c_str());
    std::fflush(stderr);
}

bool startReported(Shell &shell) {
    if (shell.running)
        return true;
    const int boxesBefore = messageBoxesShown();
    shell.paused = false;
    shell.running = shell.module.beginPlugin(reinterpret_cast<HINSTANCE>(shell.module.handle)) == 0;
    for (const std::string &problem : settingsProblems())
        printError(problem);
    if (!shell.running && messageBoxesShown() == boxesBefore)
        printError("the plug-in did not start");
    dispatchPending(); // the first paint
    return shell.running;
}

void stopPlugin(Shell &shell) {
    if (!shell.running)
        return;
    beginSettingsBatch(); // the stop's fourteen writes make one save
    shell.module.endPlugin(reinterpret_cast<HINSTANCE>(shell.module.handle));
    for (const std::string &failure : endSettingsBatch()) {
        printError(failure);
        shell.saveFailed = true;
    }
    shell.running = false;
    dispatchPending();
}

Outcome runCommand(Shell &shell, const Command &command) {
    HWND window = nullptr;
    switch (command.kind) {
    case CommandKind::Nothing: return Outcome::Continue;
    case CommandKind::Wait: wait(command.milliseconds); return Outcome::Continue;
    case CommandKind::Click:
        if ((window = visibleWindow(shell, "click"))) {
            POINT at = screenPoint(window, command);
            pressMoveRelease(at.x, at.y, 0, 0);
        }
        return Outcome::Continue;
    case CommandKind::Drag:
        if ((window = visibleWindow(shell, "drag"))) {
            POINT from = screenPoint(window, Command{});
            pressMoveRelease(from.x, from.y, command.x, command.y);
        }
        return Outcome::Continue;
    case CommandKind::Key:
        if (visibleWindow(shell, "key"))
            pressAltF4();
        return Outcome::Continue;
    case CommandKind::Broadcast:
        sendToRegistered(MSG_HOST_BROADCAST, 0, reinterpret_cast<LPARAM>(command.text.c_str()));
        if (shell.running)
            shell.paused = hostkit::pausedAfter(shell.paused, command.text);
        dispatchPending();
        return Outcome::Continue;
    case CommandKind::Reconfigure:
        sendToRegistered(MSG_HOST_RECONFIGURE, 0, 0);
        dispatchPending();
        return Outcome::Continue;
    case CommandKind::Snapshot: snapshot(shell, command); return Outcome::Continue;
    case CommandKind::Status: printOut(statusLine(shell)); return Outcome::Continue;
    case CommandKind::Window: windowLine(shell); return Outcome::Continue;
    case CommandKind::Stop:
        if (!shell.running)
            printError("stop: the plug-in is not running");
        stopPlugin(shell);
        return Outcome::Continue;
    case CommandKind::Start:
        if (shell.running) {
            printError("start: the plug-in is already running");
            return Outcome::Continue;
        }
        return startReported(shell) ? Outcome::Continue : Outcome::StartFailed;
    case CommandKind::Info: info(shell); return Outcome::Continue;
    case CommandKind::Help:
        for (const std::string &line : helpLines())
            printOut(line);
        return Outcome::Continue;
    case CommandKind::View: printError("view: this shell draws no view"); return Outcome::Continue;
    case CommandKind::Quit: return Outcome::Quit;
    }
    return Outcome::Continue;
}
