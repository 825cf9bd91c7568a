// The driving side: what tests and verdantile-shell do to the stand-in. Nothing here is logged
// as a call, since the log is of the plug-in's calls; the messages it causes are delivered, and
// recorded as deliveries, like any other.
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "standin/settings.h"

#include "shell_window.h"
#include "state.h"

#include <stdexcept>

namespace standin {

using namespace detail;

namespace {

// Mouse positions travel as two signed 16-bit words, cut like Windows cuts them.
LPARAM packPoint(long long x, long long y) {
    // Going through unsigned 16 bits keeps a negative coordinate from spreading its sign bits over
    // the other half. For example, (-1, 2) packs to 0x0002FFFF, from which a signed 16-bit read
    // gets -1 and 2 back. A coordinate outside -32768 to 32767 wraps.
    auto word = [](long long v) { return std::uint32_t(std::uint16_t(std::uint64_t(v))); };
    return LPARAM(word(x) | word(y) << 16);
}

// The window's place is added to the client point because WM_NCHITTEST carries screen coordinates.
// Both terms are widened first, so the sum cannot overflow an int.
LRESULT hitTest(HWND window, const Window &target, int x, int y) {
    return deliver(
        window, WM_NCHITTEST, 0,
        packPoint(static_cast<long long>(target.x) + x, static_cast<long long>(target.y) + y));
}

// Where a press at client point (x, y) lands: screen coordinates and the hit-test answer.
struct PressPoint {
    long long screenX, screenY;
    LRESULT hit;
};

// Braces evaluate left to right, so the screen point is taken before the hit test runs the
// window's procedure. That procedure may move or destroy the window, so callers go on with these
// values and no longer use target.
PressPoint pressPoint(HWND window, const Window &target, int x, int y) {
    return {static_cast<long long>(target.x) + x, static_cast<long long>(target.y) + y,
            hitTest(window, target, x, y)};
}

// Press at client point (x, y), optionally move by (dx, dy), release. A caption press goes to
// the procedure, whose default handling runs the move loop that takes the moves and the
// release; whatever no loop took reaches the window as the button-up of the area hit.
void pressAndRelease(HWND window, int x, int y, int dx, int dy, bool moves) {
    const Window *target = findWindow(window);
    if (!target)
        return;
    const auto [screenX, screenY, hit] = pressPoint(window, *target, x, y);
    // A plain click is a drag of no distance that also queues no move, so a move loop it starts
    // sees only the release.
    const long long moveX = moves ? dx : 0;
    const long long moveY = moves ? dy : 0;
    Press &pointer = state().press;
    // Set only after the hit test and before the press is delivered, since a move loop started
    // inside that delivery takes its moves from here.
    pointer = Press{screenX, screenY, {}, true};
    if (moves)
        pointer.moves.push_back(ScreenPoint{screenX + moveX, screenY + moveY});
    if (hit == HTCLIENT) {
        deliver(window, WM_LBUTTONDOWN, MK_LBUTTON, packPoint(x, y));
        // Read again after the delivery: a move loop run inside it has then taken the release, and
        // a second button-up must not follow.
        if (pointer.buttonDown)
            deliver(window, WM_LBUTTONUP, 0, packPoint(x + moveX, y + moveY));
    } else {
        // Non-client messages carry the hit-test answer and screen coordinates, client ones the
        // client point. With the window at (100, 50), a press at client (5, 5) is sent here as
        // (105, 55).
        deliver(window, WM_NCLBUTTONDOWN, WPARAM(hit), packPoint(screenX, screenY));
        if (pointer.buttonDown)
            deliver(window, WM_NCLBUTTONUP, WPARAM(hit),
                    packPoint(screenX + moveX, screenY + moveY));
    }
    // Forgets the press before the paints are pumped, so nothing handled later finds a button
    // still down or old moves.
    pointer = Press{};
    pumpPaints();
}

// Waits out a press no move loop took: the release, whose point is in screen coordinates.
PointerEvent releaseOf(const PointerFeed &feed) {
    // Moves are dropped, and the loop ends only on a release, so a feed that never reports one
    // blocks here for good.
    for (;;) {
        PointerEvent next = feed();
        if (next.released)
            return next;
    }
}

// Screen point to the window's client coordinates, or the screen point for a dead window.
LPARAM clientPoint(HWND window, long long x, long long y) {
    // The window is looked up afresh because handling the press may have moved or destroyed it. A
    // release at screen (130, 80) over a window now at (100, 50) becomes (30, 30).
    const Window *target = findWindow(window);
    return target ? packPoint(x - target->x, y - target->y) : packPoint(x, y);
}

} // namespace

// An empty feed is turned away along with a dead window, since calling an empty std::function
// throws.
void press(HWND window, int x, int y, bool doubleClick, const PointerFeed &feed) {
    const Window *target = findWindow(window);
    if (!target || !feed)
        return;
    const auto [screenX, screenY, hit] = pressPoint(window, *target, x, y);
    Press &pointer = state().press;
    // Only the feed's address is stored. It is good for the length of this call, which is why the
    // press is cleared before returning.
    pointer = Press{screenX, screenY, {}, true, &feed};
    if (hit == HTCLIENT) {
        deliver(window, WM_LBUTTONDOWN, MK_LBUTTON, packPoint(x, y));
        if (pointer.buttonDown) {
            const PointerEvent up = releaseOf(feed);
            deliver(window, WM_LBUTTONUP, 0, clientPoint(window, up.x, up.y));
        }
    } else {
        deliver(window, doubleClick ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, WPARAM(hit),
                packPoint(screenX, screenY));
        if (pointer.buttonDown) {
            const PointerEvent up = releaseOf(feed);
            deliver(window, WM_NCLBUTTONUP, WPARAM(hit), packPoint(up.x, up.y));
        }
    }
    state().press = Press{};
    pumpPaints();
}

void rightClick(HWND window, int x, int y) {
    const Window *target = findWindow(window);
    if (!target)
        return;
    const auto [screenX, screenY, hit] = pressPoint(window, *target, x, y);
    if (hit == HTCLIENT) {
        deliver(window, WM_RBUTTONDOWN, MK_RBUTTON, packPoint(x, y));
        deliver(window, WM_RBUTTONUP, 0, packPoint(x, y));
    } else {
        deliver(window, WM_NCRBUTTONDOWN, WPARAM(hit), packPoint(screenX, screenY));
        deliver(window, WM_NCRBUTTONUP, WPARAM(hit), packPoint(screenX, screenY));
    }
    pumpPaints();
}

void altF4(HWND window) {
    // Repeat count 1, the scan code of F4, and the context bit: Alt is down.
    const LPARAM keyData = LPARAM(1 | 0x3E << 16 | 1 << 29);
    deliver(window, WM_SYSKEYDOWN, VK_F4, keyData);
    pumpPaints();
    // The handle is looked up after the messages and paints have run: a window that was destroyed
    // by them calls no hook.
    if (findWindow(window) && state().closeKeptHook)
        state().closeKeptHook();
}

void closeRequest(HWND window) {
    deliver(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    pumpPaints();
    if (findWindow(window) && state().closeKeptHook)
        state().closeKeptHook();
}

RECT moveFromOutside(HWND window, int x, int y) {
    // The zero size and null insert-after are placeholders that SWP_NOSIZE and SWP_NOZORDER make
    // the call ignore.
    setWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pumpPaints();
    // Looked up again because handling the move may have destroyed the window; the answer is then
    // an empty rectangle.
    const Window *moved = findWindow(window);
    return moved ? windowRect(*moved) : RECT{};
}

void setMonitors(const std::vector<Monitor> &monitors) {
    state().monitors = monitors;
}

void setWorkAreas(const std::vector<RECT> &areas) {
    std::vector<Monitor> monitors;
    for (const RECT &area : areas)
        monitors.push_back(Monitor{area, area});
    setMonitors(monitors);
}

void setVirtualScreen(bool on) {
    state().virtualScreen = on;
}

void reset() {
    State &s = state();
    // Assigning a fresh State wipes the styles and names too, so both are filled in again after
    // it, never before.
    s = State{};
    resetStyles();
    s.names[shellHandle()] = "BB";
}

HINSTANCE registerModule(const std::string &path) {
    State &s = state();
    auto module = reinterpret_cast<HINSTANCE>(newHandleValue() + 4);
    s.modules[module] = path;
    s.names[module] = "M" + std::to_string(++s.moduleCount);
    return module;
}

void setScreen(int width, int height) {
    state().screenWidth = std::max(0, width);
    state().screenHeight = std::max(0, height);
}

HWND shellWindow() {
    return shellHandle();
}

std::uint64_t now() {
    return state().now;
}

std::optional<std::uint64_t> nextTimerDue() {
    return nextDue();
}

std::optional<std::uint64_t> nextTimerPeriod() {
    const Timer *next = nullptr;
    // Expired timers are passed over. The strict comparison keeps the first in the list when two
    // are due at the same time.
    for (const Timer &t : state().timers) {
        if (!t.expired && (!next || t.due < next->due))
            next = &t;
    }
    return next ? std::optional<std::uint64_t>(next->period) : std::nullopt;
}

std::optional<std::uint64_t> timerPeriod(HWND window, UINT_PTR id) {
    for (const Timer &t : state().timers) {
        if (t.window == window && t.id == id)
            return t.period;
    }
    return std::nullopt;
}

void advance(std::uint64_t milliseconds) {
    advanceClock(milliseconds);
}

void advanceLate(std::uint64_t milliseconds) {
    advanceClockLate(milliseconds);
}

void pump() {
    pumpPaints();
}

void invalidate(HWND handle) {
    // Only marks the window; the paint waits for the next pump. A dead handle is ignored.
    if (Window *window = findWindow(handle))
        markPaint(*window, false);
}

void click(HWND window, int x, int y) {
    pressAndRelease(window, x, y, 0, 0, false);
}

void drag(HWND window, int x, int y, int dx, int dy) {
    pressAndRelease(window, x, y, dx, dy, true);
}

void broadcast(const std::string &text) {
    // The message carries a pointer into the caller's string, not a copy, so a receiver that wants
    // the text later has to copy it.
    sendToRegistered(MSG_HOST_BROADCAST, 0, reinterpret_cast<LPARAM>(text.c_str()));
    pumpPaints();
}

void reconfigure() {
    sendToRegistered(MSG_HOST_RECONFIGURE, 0, 0);
    pumpPaints();
}

std::vector<HWND> windows() {
    std::vector<HWND> live;
    // The handles are copied out, so a caller may destroy windows while walking the result.
    for (const auto &[handle, window] : state().windows)
        live.push_back(handle);
    return live;
}

WindowInfo windowInfo(HWND window) {
    const Window *target = findWindow(window);
    if (!target)
        return WindowInfo{};
    const auto id = reinterpret_cast<hostkit::WindowId>(window);
    const hostkit::Registrations &registrations = state().registrations;
    // The values are matched to WindowInfo's fields by position, so a change of order there must
    // be repeated here.
    return WindowInfo{target->className,
                      target->style,
                      target->exStyle,
                      windowRect(*target),
                      target->visible,
                      target->topmost,
                      target->bottom,
                      registrations.isSticky(id),
                      registrations.messagesOf(id),
                      target->paints,
                      target->timerMessages,
                      state().active == window};
}

const Surface &surface(HWND window) {
    // Static because the function returns a reference, which must outlive the call. It holds no
    // pixels, so its width and height must be checked before at() is used.
    static const Surface none{0, 0, {}};
    const Window *target = findWindow(window);
    return target ? target->surface : none;
}

void skipGradientsWhile(const volatile std::sig_atomic_t *flag) {
    // Keeps the pointer, not the value, so a later change of the flag is seen; the flag must live
    // until this is set to null or reset.
    state().skipGradients = flag;
}

void setMessageBoxHook(std::function<void(const MessageBoxShown &)> hook) {
    state().messageBoxHook = std::move(hook);
}

void setCloseKeptHook(std::function<void()> hook) {
    state().closeKeptHook = std::move(hook);
}

StyleItem &style(int index) {
    if (index < 1 || index > 9)
        throw std::out_of_range("style index " + std::to_string(index) + " is not 1 to 9");
    // Indexes count from 1 and the array from 0: style 1 is slot 0, style 9 is slot 8.
    return state().styles[std::size_t(index - 1)];
}

void recordCalls(bool on) {
    // Switching recording off keeps what was already logged; only the clear functions and reset
    // empty the logs.
    state().recording = on;
}

std::vector<Call> calls() {
    return {state().calls.begin(), state().calls.end()};
}

void clearCalls() {
    state().calls.clear();
}

std::vector<Delivery> deliveries() {
    return {state().deliveries.entries.begin(), state().deliveries.entries.end()};
}

void clearDeliveries() {
    state().deliveries = DeliveryLog{};
}

std::vector<MessageBoxShown> messageBoxes() {
    return {state().messageBoxes.begin(), state().messageBoxes.end()};
}

void failNextRegisterClass() {
    state().failRegisterClass = true;
}

void failNextCreateWindow() {
    state().failCreateWindow = true;
}

void failNextSettingsWrite(SettingsWriteStep step) {
    // The fault is one flag and one step, so arming twice before a save still gives one failure,
    // at the step named last.
    state().failSettingsWrite = true;
    state().failSettingsWriteStep = step;
}

} // namespace standin

namespace {

// The process starts as after a reset, so a program that never calls reset still has a shell.
struct StartFresh {
    // Runs during static initialisation, whose order between source files is not fixed. Whatever
    // another file's initialiser set up in the state before this is wiped.
    StartFresh() { standin::reset(); }
} startFresh;

} // namespace
