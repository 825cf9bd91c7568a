// The stand-in's one process-wide state, shared by its source files and never seen outside.
// Handles are numbers looked up in tables, so a stale or made-up handle only fails a lookup.
#pragma once

#include "hostkit/registrations.h"
#include "hostkit/settings_store.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "standin/settings.h"
#include "standin/style.h"
#include "standin/win32.h"

#include "shellapi/shell_api.h" // the shell's functions defined here, over the types above

#include <array>
#include <csignal>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin::detail {

struct WindowClass {
    std::string name;
    HINSTANCE instance;
    WNDPROC procedure;
};

struct Window {
    int index; // the n of its log name Wn
    std::string className;
    WNDPROC procedure;
    HINSTANCE instance;
    DWORD style;
    DWORD exStyle;
    int x, y, width, height;
    bool visible, topmost;
    bool bottom; // last placed at HWND_BOTTOM: below every other window
    bool paintPending, erasePending;
    bool destroying;
    int paints;
    int timerMessages;
    // Can be smaller than width by height (see allocateSurface).
    Surface surface;
};

struct Timer {
    HWND window;
    UINT_PTR id;
    std::uint64_t period;
    std::uint64_t due;
    bool expired; // its next due time would not fit the clock
    std::uint64_t order;
    std::uint64_t token; // changes when the timer is set again
};

struct ScreenPoint {
    long long x, y;
};

// A press the control is making: where it began, the pointer's moves still to come, and
// whether the button is still down (the release not yet delivered or taken by a move loop).
struct Press {
    long long pressX = 0, pressY = 0;
    std::deque<ScreenPoint> moves;
    bool buttonDown = false;
    const PointerFeed *feed = nullptr; // a real pointer's, which the moves then come from
};

// The logs keep only their most recent entries, so a long run cannot exhaust memory.
constexpr std::size_t LOG_CAPACITY = 100000;

struct DeliveryLog {
    std::deque<Delivery> entries;
    std::uint64_t dropped = 0;
};

const hostkit::SettingsFileOps &posixSettingsFiles(); // settings_io.h
bool isLiveWindow(hostkit::WindowId window);          // shell_window.h

struct State {
    std::map<HWND, Window> windows; // ordered by handle, which is creation order
    std::vector<WindowClass> classes;
    std::vector<Timer> timers;
    std::map<HMODULE, std::string> modules;
    std::map<const void *, std::string> names; // log names of every handle since reset
    HWND active = nullptr;
    int windowCount = 0;
    int moduleCount = 0;
    ATOM nextAtom = 0xC000;
    std::uint64_t timerOrder = 0;
    std::uint64_t now = 0;
    Press press;
    int screenWidth = 1280;
    int screenHeight = 1024;
    std::vector<Monitor> monitors; // none: the screen
    bool virtualScreen = false;
    std::array<StyleItem, 9> styles{};
    std::deque<Call> calls;
    DeliveryLog deliveries;
    std::deque<MessageBoxShown> messageBoxes;
    const volatile std::sig_atomic_t *skipGradients = nullptr;
    std::function<void(const MessageBoxShown &)> messageBoxHook;
    std::function<void()> closeKeptHook;
    bool recording = false; // the call and delivery logs
    bool failRegisterClass = false;
    bool failCreateWindow = false;
    bool failSettingsWrite = false;
    SettingsWriteStep failSettingsWriteStep = SettingsWriteStep::Open;
    hostkit::SettingsStore settings{posixSettingsFiles()};
    hostkit::Registrations registrations{isLiveWindow};
};

// Made on first use, so the control's start-up reset finds it whatever the order of static
// initialisation; inline, since every entry point asks for it, a painted cell three times.
extern State *statePointer;
State &makeState();
inline State &state() {
    return statePointer ? *statePointer : makeState();
}

// Handle values come from a counter that survives reset, so a handle from before a reset never
// names anything after it. They stay clear of the special values -2 to 1.
std::uintptr_t newHandleValue();
HWND shellHandle();

// Inline, like state(): a paint asks for each of them once per live cell.
// Null for the shell's window and for dead handles.
inline Window *findWindow(HWND window) {
    auto found = state().windows.find(window);
    return found == state().windows.end() ? nullptr : &found->second;
}
// Each window has one device context, valid while it lives.
inline HDC dcOf(HWND window) {
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(window) + 8);
}
// Only a live window's own context maps back to it; any other value finds no window.
inline Window *windowOfDc(HDC dc) {
    HWND window = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(dc) - 8);
    return dcOf(window) == dc ? findWindow(window) : nullptr;
}
void resetStyles();

// Sends without logging: the path of every message the stand-in itself delivers.
LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL setWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL destroyWindow(HWND window);
void forgetWindow(HWND window); // out of every table, with no message
BOOL showWindow(HWND window, int command);
void markPaint(Window &window, bool erase);
void pumpPaints();
void allocateSurface(Window &window);
void killTimersOf(HWND window);
void advanceClock(std::uint64_t milliseconds);
void advanceClockLate(std::uint64_t milliseconds);
std::optional<std::uint64_t> nextDue();

// Screen rectangle of a window, saturated to the LONG range.
// Clamped to the coordinate range, for sums of coordinates and sizes.
LONG saturate(long long value);
RECT windowRect(const Window &window);
// Puts the window at (x, y), or as near as keeps its whole rectangle in the coordinate range.
void placeWithin(Window &window, long long x, long long y);

template <typename T> void pushCapped(std::deque<T> &log, T entry) {
    if (log.size() >= LOG_CAPACITY)
        log.pop_front();
    log.push_back(std::move(entry));
}

// No exception may leave through a C entry point: a failure there is the call's failure result.
template <typename R, typename F> R guarded(R failure, F &&body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}
template <typename F> void guardedVoid(F &&body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace standin::detail
