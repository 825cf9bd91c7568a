// The test's own view of the X display the shell shows its window on: finding the window,
// reading its pixels, place, mapping and properties, and real input through xdotool.
#pragma once

#include "png_picture.h"

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class XDisplay {
  public:
    XDisplay(); // $DISPLAY; connected() says whether that worked
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    bool connected() const { return connection_ != nullptr; }
    // The top-level window whose WM_CLASS class is `className` (searched through the
    // window manager's frames), or 0.
    xcb_window_t findByClass(const std::string &className);
    Picture picture(xcb_window_t window);
    // Position on the screen and size.
    struct Place {
        int x, y, width, height;
    };
    Place place(xcb_window_t window);
    bool viewable(xcb_window_t window);
    // An atom-list property (such as _NET_WM_STATE) by atom names.
    std::vector<std::string> atoms(xcb_window_t window, const std::string &property);
    // A text property (STRING or UTF8_STRING) as its bytes.
    std::string text(xcb_window_t window, const std::string &property);
    std::vector<std::uint32_t> cardinals(xcb_window_t window, const std::string &property);
    // A plain window of the test's own, mapped at (x, y).
    xcb_window_t openNormalWindow(int x, int y, int width, int height);
    // Synthetic exposures of the whole window, as a stream of uncovering would bring, each the
    // last of its series; sent and carried out by the server when this returns.
    void sendExposures(xcb_window_t window, int count);
    // The pointer buttons held, as the server has them (XCB_BUTTON_MASK_1 for the left).
    std::uint16_t buttonsHeld();
    void flush();
    xcb_window_t rootWindow() const { return root_; }

  private:
    xcb_atom_t atom(const std::string &name);
    std::string atomName(xcb_atom_t atom);
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// A display that accepts connections and never answers: a listening socket of its own at a
// free display number's place in /tmp/.X11-unix (the kernel completes the connects).
class SilentDisplay {
  public:
    SilentDisplay();
    ~SilentDisplay();
    SilentDisplay(const SilentDisplay &) = delete;
    SilentDisplay &operator=(const SilentDisplay &) = delete;
    const std::string &name() const { return name_; } // ":N"
  private:
    int fd_ = -1;
    std::string path_, name_;
};

// A free display number (no socket, no lock file), from `first` on.
int freeDisplayNumber(int first);

// Runs xdotool with these arguments; true when it succeeded.
bool xdotool(const std::string &arguments);

// Polls until the condition holds or the limit passes; the last answer.
bool eventually(const std::function<bool()> &condition,
                std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
