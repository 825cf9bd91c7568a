// The desktop view's one module-wide state, shared by its source files.
#pragma once

#include "desktop.h"
#include "standin/control.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <csignal>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace desktop::detail {

// A shared-memory segment the server reads a window's picture from.
struct SharedPicture {
    std::uint32_t segment = 0; // the server's name for it; 0 for none
    int id = -1;
    std::uint32_t *pixels = nullptr;
    std::size_t capacity = 0; // pixels
};

// What an X window last showed of its stand-in window.
struct ShownWindow {
    xcb_window_t id = 0;
    RECT rect{};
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
    std::string name;
    const volatile std::sig_atomic_t *stop = nullptr;
    xcb_gcontext_t gc = 0;
    xcb_atom_t deleteWindow = 0;
    xcb_atom_t motifHints = 0;
    bool shm = false;
    xcb_keycode_t f4 = 0;
    std::uint32_t maxRequestBytes = 0;
    std::map<HWND, ShownWindow> windows;
    std::deque<xcb_generic_event_t *> held; // events a drag met and left for afterwards
    LastPress lastPress;
    TimerWake timers;
    std::function<bool()> closeHandler;
};

DisplayState &display();
ShownWindow *shownFor(xcb_window_t id, HWND &window);

// picture.cpp
void present(HWND window, ShownWindow &shown);
void releasePicture(ShownWindow &shown);

// monitors.cpp: the screen and the monitors' work areas, into the stand-in.
void readMonitors();

// input.cpp
void handleEvent(xcb_generic_event_t *event);

} // namespace desktop::detail
