// The desktop view of verdantile-shell: every top-level window of the stand-in shown as a real
// X11 window, and the real pointer and keys fed back to the stand-in as its input. The
// stand-in stays the window system; this module only follows it and reports input to it.
#pragma once

#include <functional>
#include <string>

namespace desktop {

// Connects to the display (empty: $DISPLAY) and reads its screen and monitors into the
// stand-in. False with a one-line reason, the display named in it, when it cannot be used,
// when it does not answer within a few seconds, or when a stop is requested meanwhile.
//
// No wait on the server holds off a stop request (waiter/stop_request.h): answers are waited
// for through the waiter, a drag ends as if released, and should libxcb still be blocked on
// the socket a moment later, the socket is cut, so the connection breaks and the shell goes
// on to its stop.
bool open(const std::string &name, std::string &error);
bool isOpen();
// The display as opened ($DISPLAY when none was named).
const std::string &displayName();
// Readable when events are waiting: one more input of the shell's loop.
int eventFd();
// Carries out the events received so far (pointer, keys, exposures, close requests), at most
// EVENTS_PER_BATCH of them, which may run the plug-in's procedure; then repaints what was
// exposed, once a window, and follows. False once the connection is lost.
constexpr int EVENTS_PER_BATCH = 64;
bool handleEvents();
// Events already read from the socket and not yet handled: the next wait must not sleep.
bool eventsPending();
// How many events the last handleEvents took.
int lastBatchSize();
// Brings the X windows in line with the stand-in's windows: created, destroyed, moved, sized,
// shown, hidden, stacked, sticky; a window painted since the last call is sent its pixels.
void follow();
// What the shell's loop does with its timers, for a drag to do meanwhile as Windows' move loop
// dispatches WM_TIMER while the button is held: how long until the next timer is due (-1 for
// none), and delivering those due by now.
struct TimerWake {
    std::function<int()> untilDue;
    std::function<void()> deliverDue;
};
void wakeForTimers(TimerWake wake);
// The window manager's close of a window (WM_DELETE_WINDOW, or Alt+F4 pressed on it) is first
// offered to this handler: true when the shell takes it, and the plug-in's window never sees
// it; false, or no handler, passes it on to the window as before.
void onCloseRequest(std::function<bool()> handler);
// Shows a message box window (caption as its title, the text, an OK button) and waits until it
// is closed by a click on OK, Enter, Escape or the window manager; true then, false when the
// display is gone or a stop was requested. While it waits, otherFd (< 0: none) readable calls
// onOther.
bool messageBox(const std::string &caption, const std::string &text, int otherFd,
                const std::function<void()> &onOther);
// Waits until the server has carried out every request sent so far (a round trip); false
// when a stop came first or the connection broke.
bool roundTrip();
// Whether the connection broke (the server went away).
bool lost();
// Destroys the windows and disconnects; the stand-in's windows are left as they are.
void close();

} // namespace desktop
