// Each command acts through the real window system: pointer commands send real mouse input, the
// status and window lines read the window's real state back, a wait runs the message loop.
#include "commands.h"

#include "message_boxes.h"
#include "message_loop.h"
#include "png_file.h"
#include "pointer_input.h"
#include "settings_file.h"
#include "shell_exports.h"
#include "shell_window.h"
#include "snapshot.h"

#include <cstdio>

namespace {

const char *const INFO_LABELS[] = {"name", "version", "author", "date", "link", "email"};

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

std::string statusLine(const Shell &shell) {
    char head[96];
    ULONGLONG elapsed = GetTickCount64() - shell.startTick;
    std::snprintf(head, sizeof head, "time %llu.%03llu s, ticks %llu", elapsed / 1000,
                  elapsed % 1000, static_cast<unsigned long long>(ticksDelivered()));
    HWND window = runningWindow(shell);
    RECT rect;
    if (!window || !GetWindowRect(window, &rect))
        return std::string(head) + ", stopped";
    bool topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    char place[160];
    std::snprintf(place, sizeof place, ", at %ld,%ld size %ldx%ld, %s, %s", rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top,
                  IsWindowVisible(window) ? "shown" : "hidden",
                  topmost ? "topmost" : "not topmost");
    return head + std::string(place);
}

// The window's class and styles as the window system reports them, and what the shell keeps.
void windowLine(const Shell &shell) {
    HWND window = runningWindow(shell);
    if (!window) {
        printError("window: the plug-in is not running");
        return;
    }
    char line[160];
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    std::snprintf(line, sizeof line,
                  "window class %s, style 0x%08lX, exstyle 0x%08lX, %s, messages", className,
                  static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)),
                  isSticky(window) ? "sticky" : "not sticky");
    std::string text = line;
    for (UINT message : registeredMessages(window))
        text += " " + std::to_string(message);
    // The hit test at the corners, in the padding and in the middle, in screen coordinates.
    RECT rect = {};
    GetWindowRect(window, &rect);
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    const LONG points[][2] = {{0, 0},          {width - 1, 0},
                              {0, height - 1}, {width - 1, height - 1},
                              {2, 2},          {width / 2, height / 2}};
    text += ", hit";
    for (const auto &point : points) {
        LPARAM at = MAKELPARAM(WORD(rect.left + point[0]), WORD(rect.top + point[1]));
        text += " " + std::to_string(SendMessageA(window, WM_NCHITTEST, 0, at));
    }
    printOut(text);
}

void info(const Shell &shell) {
    for (int field = 1; field <= 6; ++field) {
        const char *text = shell.module.pluginInfo(field);
        printOut(std::string(INFO_LABELS[field - 1]) + ": " + (text ? text : ""));
    }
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
    shell.running = shell.module.beginPlugin(reinterpret_cast<HINSTANCE>(shell.module.handle)) == 0;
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
    endSettingsBatch();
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
    case CommandKind::Broadcast:
        sendToRegistered(MSG_HOST_BROADCAST, 0, reinterpret_cast<LPARAM>(command.text.c_str()));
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
