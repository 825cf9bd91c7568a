// The lines both shells print about the plug-in: the status line, the window line and the
// info labels, built from facts each shell reads from its own window system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostkit {

struct Rect {
    long long left, top, right, bottom; // screen coordinates
};

struct StatusFacts {
    std::uint64_t elapsedMs = 0;
    std::uint64_t ticks = 0;       // timer messages delivered to the plug-in's windows
    std::uint64_t coalescedMs = 0; // real time dropped by coalescing ticks, in all
    bool behind = false;           // the last catch-up coalesced
    bool running = false;          // the plug-in is running and has a window
    Rect rect{};
    bool visible = false, topmost = false;
    // Below the shell's other windows, kept at the bottom of the z-order (the desktop layer):
    // said in place of the topmost state.
    bool bottom = false;
    std::optional<std::uint64_t> periodMs; // the step timer's period, where the shell knows it
    bool paused = false;
};

// One line: time, ticks, dropped time, position and size, shown or hidden, topmost, the step
// period, paused.
std::string statusLine(const StatusFacts &facts);
// The line in lines of at most `width` characters, broken after the commas between its fields,
// so every field shows on a narrow screen; a field wider than that is cut. Any width below 1
// keeps the line whole.
std::vector<std::string> fitToWidth(const std::string &line, int width);

// Whether the plug-in is paused after the broadcast, as its pause and resume commands say.
bool pausedAfter(bool paused, const std::string &broadcast);

struct WindowFacts {
    std::string className;
    std::uint32_t style = 0, exStyle = 0; // as GetWindowLongA reports them
    bool sticky = false;
    std::vector<unsigned> messages; // the shell's registrations for the window
    Rect rect{};
};

// The points the window line hit-tests, as WM_NCHITTEST's lParam: the corners, the padding
// and the middle, in screen coordinates.
std::vector<std::int32_t> hitTestPoints(const Rect &rect);
// The window line, with the hit test's answer for each of hitTestPoints.
std::string windowLine(const WindowFacts &facts, const std::vector<long long> &hits);

// "label: text" for the plug-in's six descriptive texts (pluginInfo 1 to 6); null is empty.
constexpr int INFO_FIELDS = 6;
std::string infoLine(int field, const char *text);

} // namespace hostkit
