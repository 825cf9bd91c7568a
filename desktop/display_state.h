// The desktop view's one module-wide state, shared by its source files.
#pragma once

#include "desktop.h"
#include "standin/screen.h"
#include "standin/win32.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <csignal>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace desktop::detail {

// A shared-memory segment the server reads a window's picture from.
struct SharedPicture {
    std::uint32_t segment = 0; // the server's name for it; 0 for none
    int id = -1;
    std::uint32_t *pixels = nullptr;
    std::size_t capacity = 0; // pixels
};

// A place of an X window on the root, in the server's 16-bit coordinates.
struct XPlace {
    int x = 0, y = 0;
    bool operator==(const XPlace &other) const { return x == other.x && y == other.y; }
};

// What an X window last showed of its stand-in window.
struct ShownWindow {
    xcb_window_t id = 0;
    xcb_window_t parent = 0; // the root, or a window manager's frame
    RECT rect{};
    std::deque<XPlace> asked; // places requested and not yet reported back, oldest first
    XPlace at;                // the place last reported back
    bool mapped = false;
    bool topmost = false;
    bool bottom = false; // on the desktop layer
    bool sticky = false;
    int paints = -1; // the stand-in's paint count last presented
    bool exposed = false;
    SharedPicture shared;
};

struct LastPress {
    HWND window = nullptr;
    xcb_timestamp_t time = 0;
    long long x = 0, y = 0;
    bool valid = false; // a first click a second may pair with
};

struct DisplayState {
    xcb_connection_t *connection = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    int screenNumber = 0;
    xcb_screen_t *screen = nullptr;
    int screenWidth = 0, screenHeight = 0;  // the root's size now, which RandR may change
    std::vector<standin::Monitor> monitors; // as last read
    std::string name;
    xcb_gcontext_t gc = 0;
    xcb_atom_t deleteWindow = 0;
    xcb_atom_t motifHints = 0;
    bool shm = false;
    xcb_keycode_t f4 = 0;
    std::uint32_t maxRequestBytes = 0;
    std::map<HWND, ShownWindow> windows;
    std::deque<xcb_generic_event_t *> held; // events taken from XCB's queue, not yet handled
    LastPress lastPress;
    TimerWake timers;
    std::function<bool()> closeHandler;
    int lastBatch = 0; // events the last handleEvents took
};

DisplayState &display();
ShownWindow *shownFor(xcb_window_t id, HWND &window);

// server_wait.cpp: waits on the server that a stop ends.
// After a stop request, how long the loop has to end its waits on the server before the
// socket is cut under libxcb: short of the 250 ms a stop may take in all, closing included.
constexpr long STOP_CUT_MS = 200;
// Every request so far answered and its answer in XCB's queue, so the reply calls that follow
// return at once. False when the connection broke or a stop came first: then no reply call
// may follow (discard the cookies instead).
bool fence();
// The socket a stop request (or cutAfter) cuts from now on; stopWatchingForCut before it is
// closed.
void watchForCut(int fd);
void cutAfter(int milliseconds);
void cancelCut();
bool wasCut();
void stopWatchingForCut();

// connect.cpp: the connection, within CONNECT_LIMIT_MS for the socket and the set-up
// exchange together; null with the reason.
constexpr int CONNECT_LIMIT_MS = 3000;
xcb_connection_t *connectWithin(const std::string &name, int &screen, std::string &error);

// picture.cpp
void present(HWND window, ShownWindow &shown);
void releasePicture(ShownWindow &shown);

// monitors.cpp: the screen and the monitors' work areas, into the stand-in.
void readMonitors();
// The root's size or its monitors may have changed (RandR tells by a ConfigureNotify of the
// root): read again, and the stand-in's windows told when anything did change.
void rootConfigured(const xcb_configure_notify_event_t &event);

// windows.cpp: a window's place or parent as the server reports it; a place nobody here asked
// for is a move from outside, which the stand-in's window follows.
void noteConfigure(const xcb_configure_notify_event_t &event);
void noteReparent(const xcb_reparent_notify_event_t &event);

// input.cpp
void handleEvent(xcb_generic_event_t *event);
// Asks the plug-in to paint each window exposed since the last call, once however many
// exposures it had; the next follow() sends the pictures.
void repaintExposed();

} // namespace desktop::detail
