// This shell's side of the host kit's command runner: each operation acts through the real
// window system. Pointer commands send real mouse input, the status and window lines read the
// window's real state back, a wait runs the message loop.
#include "commands.h"

#include "hostkit/quoted.h"
#include "key_input.h"
#include "message_boxes.h"
#include "message_loop.h"
#include "normal_window.h"
#include "png_file.h"
#include "pointer_input.h"
#include "settings_file.h"
#include "shell_exports.h"
#include "shell_window.h"
#include "snapshot.h"
#include "timer_periods.h"

#include <cstdio>
#include <cstring>

namespace {

// The operations get the shell as an untyped pointer; it must be the Shell that runnerOf stored in
// the runner.
Shell &of(void *shell) {
    return *static_cast<Shell *>(shell);
}

// Null both when the plug-in is stopped and when it runs without a window, so callers that need a
// window have one case to test.
HWND runningWindow(void *shell) {
    return of(shell).running ? pluginWindow() : nullptr;
}

// Gives a client point in screen coordinates. Without a point it takes the centre: a client
// rectangle starts at 0,0, so halving right and bottom is enough, and 301 by 200 gives 150,100.
POINT screenPoint(HWND window, bool at, int x, int y) {
    RECT client = {};
    GetClientRect(window, &client);
    POINT point{client.right / 2, client.bottom / 2};
    if (at)
        point = POINT{x, y};
    ClientToScreen(window, &point);
    return point;
}

hostkit::Rect rectOf(const RECT &rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void printOutOp(void *, const std::string &line) {
    std::fputs(hostkit::spelledOut(line).c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printErrorOp(void *, const std::string &line) {
    printError(line);
}

bool runningOp(void *shell) {
    return of(shell).running;
}

hostkit::WindowState windowOp(void *shell) {
    HWND window = runningWindow(shell);
    if (!window)
        return hostkit::WindowState::None;
    return IsWindowVisible(window) ? hostkit::WindowState::Shown : hostkit::WindowState::Hidden;
}

// The plug-in reports success as 0. Settings problems are printed whether or not it started, since
// a refused start may have them too.
bool startOp(void *shell) {
    Shell &self = of(shell);
    self.running = self.module.beginPlugin(reinterpret_cast<HINSTANCE>(self.module.handle)) == 0;
    for (const std::string &problem : takeSettingsProblems())
        printError(problem);
    dispatchPending(); // the first paint
    return self.running;
}

// The batch has to open before endPlugin and close after it, so that the writes made while
// stopping fall inside. saveFailed is set but not cleared here: a later stop that saves well does
// not hide an earlier failure from the exit status.
void stopOp(void *shell) {
    Shell &self = of(shell);
    beginSettingsBatch(); // the stop's writes make one save
    self.module.endPlugin(reinterpret_cast<HINSTANCE>(self.module.handle));
    for (const std::string &failure : endSettingsBatch()) {
        printError(failure);
        self.saveFailed = true;
    }
    // Cleared only after endPlugin returns; from here runningWindow gives null.
    self.running = false;
    forgetTimerPeriods(); // the windows went with the run
    dispatchPending();
}

int boxesShownOp(void *) {
    return messageBoxesShown();
}

// A click is a press and release with a move of 0,0, through the same path as a drag.
void clickOp(void *shell, bool at, int x, int y) {
    POINT point = screenPoint(runningWindow(shell), at, x, y);
    pressMoveRelease(point.x, point.y, 0, 0);
}

void dragOp(void *shell, int dx, int dy) {
    POINT from = screenPoint(runningWindow(shell), false, 0, 0);
    pressMoveRelease(from.x, from.y, dx, dy);
}

void keyOp(void *, const std::string &) {
    pressAltF4(); // the one combination the command language has
}

// The text goes out from pages of its own taken from the top of the address space: in a 64-bit
// shell on Windows that is above 4 GiB, as its heap may well be, while Wine keeps the heap
// below, so a plug-in keeping only the low half of lParam would pass here and fail there.
void broadcastOp(void *, const std::string &text) {
    void *pages = VirtualAlloc(nullptr, text.size() + 1, MEM_COMMIT | MEM_RESERVE | MEM_TOP_DOWN,
                               PAGE_READWRITE);
    if (!pages) {
        printError("no memory for the broadcast text");
        return;
    }
    std::memcpy(pages, text.c_str(), text.size() + 1);
    sendToRegistered(MSG_HOST_BROADCAST, 0, reinterpret_cast<LPARAM>(pages));
    VirtualFree(pages, 0, MEM_RELEASE);
    dispatchPending();
}

void reconfigureOp(void *) {
    sendToRegistered(MSG_HOST_RECONFIGURE, 0, 0);
    dispatchPending();
}

bool snapshotOp(void *shell, const std::string &file, int scale, std::string &error) {
    // Lets queued paints reach the window before its pixels are read.
    dispatchPending();
    ClientPixels picture = readClientPixels(runningWindow(shell));
    // Set beforehand for the case of an empty picture; writePng replaces it when it fails itself.
    // After success the string still holds this text, so it counts only when the result is false.
    error = "cannot read the window's pixels";
    return picture.width != 0 &&
           writePng(file, picture.width, picture.height, picture.pixels, scale, error);
}

void waitOp(void *, std::uint64_t milliseconds) {
    // Long waits are cut into pieces that fit a DWORD and stay clear of INFINITE (0xFFFFFFFF),
    // which would not end. 3000000000 ms becomes 2147483647 and then 852516353.
    constexpr std::uint64_t longest = 0x7FFFFFFF;
    for (; milliseconds > longest; milliseconds -= longest)
        dispatchFor(DWORD(longest));
    dispatchFor(DWORD(milliseconds));
}

hostkit::StatusFacts statusFactsOp(void *shell) {
    Shell &self = of(shell);
    hostkit::StatusFacts facts;
    facts.elapsedMs = GetTickCount64() - self.startTick;
    facts.ticks = ticksDelivered();
    HWND window = runningWindow(shell);
    RECT rect;
    facts.running = window && GetWindowRect(window, &rect);
    if (facts.running) {
        facts.rect = rectOf(rect);
        facts.visible = IsWindowVisible(window);
        facts.topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        facts.bottom = belowNormalWindow(window);
        facts.periodMs = timerPeriod(window, STEP_TIMER_ID);
    }
    facts.paused = self.paused;
    return facts;
}

// The window's class and styles as the window system reports them, and what the shell keeps.
hostkit::WindowFacts windowFactsOp(void *shell) {
    HWND window = runningWindow(shell);
    hostkit::WindowFacts facts;
    // Zeroed, as rect is below, so a failed call leaves an empty name and an empty rectangle
    // instead of stray memory.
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
    return facts;
}

// The point comes already packed as WM_NCHITTEST wants it, screen x in the low word and y in the
// high word. Sending, not posting, is what brings the window's answer back.
long long hitTestOp(void *shell, std::int32_t point) {
    return SendMessageA(runningWindow(shell), WM_NCHITTEST, 0, LPARAM(point));
}

// Hands on the plug-in's own pointer without copying the text.
const char *infoOp(void *shell, int field) {
    return of(shell).module.pluginInfo(field);
}

void afterCommandOp(void *) {
    dispatchPending();
}

// The braces start the table at null, so an operation left out here is a null pointer and not a
// random one.
hostkit::ShellOps windowsOps() {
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
    ops.afterCommand = afterCommandOp; // no view: this shell draws none
    return ops;
}

// Runners hold the address of this table, so it has to last as long as they do.
const hostkit::ShellOps WINDOWS_OPS = windowsOps();

} // namespace

void printError(const std::string &line) {
    std::fflush(stdout);
    std::fprintf(stderr, "blackbox: %s\n", hostkit::spelledOut(line).c_str());
    std::fflush(stderr);
}

// The runner borrows the shell, which must outlive it. It shares the paused flag by address, so
// statusFactsOp reads the value the runner keeps.
hostkit::CommandRunner runnerOf(Shell &shell) {
    return {&WINDOWS_OPS, &shell, &shell.paused};
}
