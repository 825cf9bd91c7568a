// Driving the stand-in from tests and from verdantile-shell: the screen, the clock, input,
// broadcasts, what the windows look like, the calls the plug-in made, and fault injection.
#pragma once

#include "hostkit/settings_store.h"
#include "standin/style.h"
#include "standin/win32.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct StyleItem;

namespace standin {

// Single-threaded, like the user-interface thread it stands in for.

// Back to a fresh process: no windows, classes, timers, modules or logs; clock at 0; screen
// 1280 by 1024; the default style theme; no faults armed.
void reset();

// A loaded module as GetModuleFileNameA reports it.
HINSTANCE registerModule(const std::string &path);

void setScreen(int width, int height);

// The shell's main window, as GetBBWnd returns it.
HWND shellWindow();

// Virtual clock, in milliseconds since reset.
std::uint64_t now();
// The due time of the earliest running timer, if any.
std::optional<std::uint64_t> nextTimerDue();
// That timer's period, if any.
std::optional<std::uint64_t> nextTimerPeriod();
// The period a running timer fires at, after the window system's clamping; none for a timer
// that is not running.
std::optional<std::uint64_t> timerPeriod(HWND window, UINT_PTR id);
// Moves the clock forward, delivering every timer due on the way in due order (ties by the
// order the timers were set), with pending paints pumped after each message.
void advance(std::uint64_t milliseconds);
// Moves the clock forward while nothing pumps, then pumps once, as a message loop that wakes
// late: each timer that came due meanwhile delivers one WM_TIMER however many periods passed
// (Windows keeps at most one pending per timer), earliest due first, and goes on from the
// first due time of its period's grid after the new time. Pending paints are pumped before
// and after each message.
void advanceLate(std::uint64_t milliseconds);
// Delivers every pending paint. As on Windows, a window asks for a paint when it is shown,
// resized or invalidated; a hidden one keeps its request until it is shown. The paint message
// itself does not clear the request: BeginPaint or the default procedure does, and a
// window left invalid is painted again (at most 16 times in one pump).
void pump();
// Marks the whole window for a paint, as InvalidateRect does, but as the window system's own
// doing (a display's exposure), so the call log does not show it as the plug-in's call.
void invalidate(HWND window);

// Input, in client coordinates, as the window system delivers it: hit test, then the press of
// the area answered. On a caption answer the press is WM_NCLBUTTONDOWN, whose default handling
// runs the modal move loop (WM_SYSCOMMAND SC_MOVE, WM_ENTERSIZEMOVE, a SetWindowPos for each
// pointer move, WM_EXITSIZEMOVE at the release); the loop takes the release, so no
// WM_NCLBUTTONUP follows it. A press no loop took is released as WM_NCLBUTTONUP, or, on a client
// answer, as WM_LBUTTONDOWN then WM_LBUTTONUP. Pending paints are pumped afterwards.
void click(HWND window, int x, int y);
// The same with the pointer moved by (dx, dy) before the release: in a move loop, the window
// moves by that distance.
void drag(HWND window, int x, int y, int dx, int dy);

// A real pointer, for a shell that shows the windows on a display of its own: where the
// pointer is on the screen, or that the button went up. The move loop pulls from the feed
// while the button is down, so it blocks as the window system's loop does; the feed is
// expected to keep the display current meanwhile (the window's moves are SetWindowPos calls).
struct PointerEvent {
    bool released;
    long long x, y; // screen coordinates
};
using PointerFeed = std::function<PointerEvent()>;
// A left press at client point (x, y) whose moves and release come from the feed, with the
// messages of click and drag. The second press of a double click arrives as
// WM_NCLBUTTONDBLCLK on a non-client answer (the default procedure then runs no move loop,
// so its release is WM_NCLBUTTONUP); in the client area it stays WM_LBUTTONDOWN, as for a
// class without CS_DBLCLKS. Pending paints are pumped afterwards.
void press(HWND window, int x, int y, bool doubleClick, const PointerFeed &feed);
// A right click at client point (x, y): hit test, then the press and the release of the area
// answered (WM_NCRBUTTONDOWN/UP, or WM_RBUTTONDOWN/UP in the client area).
void rightClick(HWND window, int x, int y);
// Alt+F4 on the window: WM_SYSKEYDOWN (VK_F4), whose default handling is WM_SYSCOMMAND
// SC_CLOSE, whose default handling is WM_CLOSE, whose default handling destroys the window.
void altF4(HWND window);
// A close request from outside (a window manager's close): WM_SYSCOMMAND SC_CLOSE onwards.
void closeRequest(HWND window);
// A move from outside (a window manager's, a keyboard move) to screen point (x, y): a
// SetWindowPos of the place alone, so the procedure sees WM_WINDOWPOSCHANGING, may change the
// place there (a snap), and sees WM_WINDOWPOSCHANGED. Answers the window's rectangle after it;
// pending paints are pumped afterwards.
RECT moveFromOutside(HWND window, int x, int y);

// Monitors, in screen coordinates. SnapWindowToEdge snaps against their work areas (the one
// holding the centre of the window's pending rectangle, else the nearest); MonitorFromRect and
// GetMonitorInfoA answer from them, the first being the primary one. None, as after reset, is
// one monitor that is the whole screen. setWorkAreas gives monitors whose work area is all of
// them.
struct Monitor {
    RECT area;
    RECT work;
};
void setMonitors(const std::vector<Monitor> &monitors);
void setWorkAreas(const std::vector<RECT> &areas);
// A screen no one sees, as the terminal view's: MonitorFromRect and GetMonitorInfoA answer one
// monitor spanning every coordinate, so no window is ever off it. Off after reset.
void setVirtualScreen(bool on);
// The display changed (a monitor added, removed or resized, the screen resized), as the shell
// says after setting the new monitors: WM_DISPLAYCHANGE to every window, in creation order.
void displayChanged();

// To every window registered for the message; pending paints pumped afterwards.
void broadcast(const std::string &text);
void reconfigure();

// Live windows, in creation order.
std::vector<HWND> windows();

struct WindowInfo {
    std::string className;
    DWORD style;
    DWORD exStyle;
    RECT rect; // screen coordinates
    bool visible;
    bool topmost;
    bool bottom; // placed at the bottom of the z-order, below every other window
    bool sticky;
    std::vector<UINT> registeredMessages; // what the shell delivers to it
    int paints;                           // paint messages delivered so far
    int timerMessages;                    // timer messages delivered so far
    bool active;                          // the active window
};
WindowInfo windowInfo(HWND window);

// The most pixels a window surface holds; a larger window is created without pixels.
constexpr std::uint64_t MAX_SURFACE_PIXELS = std::uint64_t{1} << 24;

// The client surface, row-major, 0x00RRGGBB.
struct Surface {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
// The window's own surface, not a copy: valid until the next call into the stand-in (a frame
// of a large window is drawn from it without copying megabytes). Empty for a dead handle.
const Surface &surface(HWND window);

// While *flag is non-zero, MakeStyleGradient returns at once, neither painting nor logging, so
// the rest of a huge paint costs next to nothing once a stop is requested (a signal handler
// may set the flag). Null, as after reset, turns this off.
void skipGradientsWhile(const volatile std::sig_atomic_t *flag);

// The nine style records GetSettingPtr hands out, indexed 1 to 9; editable by tests. The record
// is defined in standin/style.h. Any other index throws std::out_of_range (GetSettingPtr answers
// null for them instead).
StyleItem &style(int index);

// Whether the calls and deliveries below are recorded; off after reset. Writing every call as
// text costs far more than the plug-in's own work on a large board, so only a test that reads
// the logs switches them on.
void recordCalls(bool on);

// Every platform and shell call the plug-in made, in order, while recording. Handles are written by
// name: W1, W2, ... for windows in creation order, M1, ... for modules, BB for the shell's window,
// null for none; numbers in decimal, flags and styles in hex (0x213).
//
// Arguments appear in the call's order, joined by ", ". Device contexts are Dn, the one of
// window Wn; style records S1 to S9; a handle that names nothing (never handed out since reset, or
// of a window destroyed since) is ?.
// Texts are written as they are, null for none. Booleans are 1 or 0. A rectangle is
// {left, top, right, bottom}; a WINDOWPOS is {hwnd, insertAfter, x, y, cx, cy, flags}. An
// insert-after argument is a window's name or its number (0, 1, -1, -2). Pointer arguments the
// stand-in only passes on (callbacks, menus, creation data) are ptr or null. Arguments that only
// receive results (PAINTSTRUCT, RECT out, the file name buffer) are left out. A message is
// written by its name (WM_PAINT, MSG_HOST_BROADCAST; a number the names lack in decimal), and so
// is the wParam of one that carries a hit-test answer or a system command (HTCAPTION,
// SC_MOVE|HTCAPTION). A message list sent to the shell is [MSG_HOST_BROADCAST,
// MSG_HOST_RECONFIGURE], without its closing zero. For example:
//   SetWindowPos       W1, -1, 0, 0, 0, 0, 0x213
//   SendMessageA       BB, MSG_HOST_REGISTER, W1, [MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE]
//   DefWindowProcA     W1, WM_PAINT, 0, 0
//   SetTimer           W1, 1, 1000, null
//   InvalidateRect     W1, null, 1
//   MakeStyleGradient  D1, {0, 0, 72, 72}, S1, 1
//   ReadInt            /path/Verdantile.rc, verdantile.x:, 0
//   CreateWindowExA    0x80, Verdantile, null, 0x90000000, 0, 64, 72, 72, null, null, M1, null
//   RegisterClassA     {0x0, ptr, 0, 0, M1, null, null, null, null, Verdantile}
//   GetModuleFileNameA M1, 260
//   SnapWindowToEdge   {W1, 0, 3, 60, 72, 72, 0x15}, 10, 1
// Only calls into the C functions are logged: what the functions of this header do (the move a
// drag makes, the messages of a broadcast) is not, though the plug-in's calls it causes are.
// This log, the deliveries and the message boxes keep their last 100000 entries each.
struct Call {
    std::string function;
    std::string arguments;
    bool operator==(const Call &other) const {
        return function == other.function && arguments == other.arguments;
    }
};
std::vector<Call> calls();
void clearCalls();

// Every message delivered to a window procedure while recording, in order (a message sent from
// inside a procedure comes after the one being handled).
struct Delivery {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};
std::vector<Delivery> deliveries();
void clearDeliveries();

struct MessageBoxShown {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
std::vector<MessageBoxShown> messageBoxes();
// Called as each box is shown; the box itself never waits.
void setMessageBoxHook(std::function<void(const MessageBoxShown &)> hook);
// Called after altF4 or closeRequest when the window is still there: its window procedure
// kept it, which a person pressing Alt+F4 sees as nothing happening.
void setCloseKeptHook(std::function<void()> hook);

// Fault injection: the next such call fails, once.
void failNextRegisterClass();
void failNextCreateWindow();
enum class SettingsWriteStep { Open, Write, Flush, Rename };
// The next save that replaces a file fails at that step, once; a batch is one save.
void failNextSettingsWrite(SettingsWriteStep step);

// The settings file.
//
// What reading met and could not use (a value that does not read as its key's type, a file
// that exists but cannot be read or is no regular file), and lone writes that were not saved:
// each problem once, oldest first, removed as they are taken.
using SettingsProblem = hostkit::SettingsProblem;
std::vector<SettingsProblem> takeSettingsProblems();

// From begin to commit, each file is read once, at its first read or write, and writes change
// that copy in memory, which reads see; the commit then replaces each changed file once,
// atomically, so a crash leaves the old file or the new one whole. Outside a batch every read
// looks at the file, and each write is such a save of its own. The commit answers one failure
// for each file it could not save (its old contents are then kept).
void beginSettingsBatch();
using SettingsSaveFailure = hostkit::SettingsSaveFailure;
std::vector<SettingsSaveFailure> commitSettingsBatch();

} // namespace standin
