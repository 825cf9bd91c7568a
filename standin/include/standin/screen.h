// What the screen holds: its size and work areas, the live windows and their pixels, and the
// style records the plug-in paints with.
#pragma once

#include "standin/style.h"
#include "standin/win32.h"

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

void setScreen(int width, int height);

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
// Marks the whole window for a paint, as InvalidateRect does, but as the window system's own
// doing (a display's exposure), so the call log does not show it as the plug-in's call.
void invalidate(HWND window);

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

} // namespace standin
