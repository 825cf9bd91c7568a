// The monitors as the plug-in asks for them. A monitor handle is the monitor's place in the
// list the shell last set, offset so that no handle is null; a handle from an older list names
// whatever monitor has that place now, or nothing. The choice of MonitorFromRect follows the
// window system's: the monitor the rectangle overlaps most, else (by the flag) the nearest by
// the distance between the rectangles, the primary one, or none. An empty rectangle is taken
// as the pixel at its top-left corner.
#include "call_log.h"
#include "state.h"

#include <algorithm>
#include <limits>

namespace standin::detail {

namespace {

constexpr std::uintptr_t MONITOR_HANDLE_BASE = 0x7000;

std::vector<Monitor> currentMonitors() {
    const State &s = state();
    if (s.virtualScreen) {
        constexpr LONG low = std::numeric_limits<LONG>::min();
        constexpr LONG high = std::numeric_limits<LONG>::max();
        return {Monitor{RECT{low, low, high, high}, RECT{low, low, high, high}}};
    }
    if (s.monitors.empty()) {
        const RECT screen{0, 0, s.screenWidth, s.screenHeight};
        return {Monitor{screen, screen}};
    }
    return s.monitors;
}

long long overlap(LONG low, LONG high, LONG otherLow, LONG otherHigh) {
    return std::max(0LL,
                    static_cast<long long>(std::min(high, otherHigh)) - std::max(low, otherLow));
}

long long gap(LONG low, LONG high, LONG otherLow, LONG otherHigh) {
    if (low >= otherHigh)
        return static_cast<long long>(low) - otherHigh;
    if (high <= otherLow)
        return static_cast<long long>(otherLow) - high;
    return 0;
}

HMONITOR handleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(MONITOR_HANDLE_BASE + index);
}

HMONITOR monitorFromRect(const RECT &given, DWORD flags) {
    RECT r = given;
    if (r.right <= r.left)
        r.right = LONG(std::min<long long>(static_cast<long long>(r.left) + 1,
                                           std::numeric_limits<LONG>::max()));
    if (r.bottom <= r.top)
        r.bottom = LONG(std::min<long long>(static_cast<long long>(r.top) + 1,
                                            std::numeric_limits<LONG>::max()));
    const std::vector<Monitor> monitors = currentMonitors();
    std::size_t best = monitors.size();
    double bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const RECT &m = monitors[i].area;
        const double area = double(overlap(r.left, r.right, m.left, m.right)) *
                            double(overlap(r.top, r.bottom, m.top, m.bottom));
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best < monitors.size())
        return handleOf(best);
    if (flags & MONITOR_DEFAULTTONEAREST) {
        double bestDistance = -1;
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            const RECT &m = monitors[i].area;
            const double dx = double(gap(r.left, r.right, m.left, m.right));
            const double dy = double(gap(r.top, r.bottom, m.top, m.bottom));
            const double distance = dx * dx + dy * dy;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return handleOf(best);
    }
    if (flags & MONITOR_DEFAULTTOPRIMARY)
        return handleOf(0);
    return nullptr;
}

BOOL monitorInfo(HMONITOR monitor, MONITORINFO *info) {
    if (!info || info->cbSize < sizeof(MONITORINFO))
        return FALSE;
    const std::vector<Monitor> monitors = currentMonitors();
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(monitor);
    if (value < MONITOR_HANDLE_BASE || value - MONITOR_HANDLE_BASE >= monitors.size())
        return FALSE;
    const std::size_t index = value - MONITOR_HANDLE_BASE;
    info->rcMonitor = monitors[index].area;
    info->rcWork = monitors[index].work;
    info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

} // namespace

} // namespace standin::detail

namespace standin {

void displayChanged() {
    using namespace detail;
    State &s = state();
    const LPARAM size = LPARAM((std::uint32_t(s.screenHeight) & 0xFFFF) << 16 |
                               (std::uint32_t(s.screenWidth) & 0xFFFF));
    std::vector<HWND> handles;
    for (const auto &entry : s.windows)
        handles.push_back(entry.first);
    for (HWND handle : handles) {
        if (findWindow(handle))
            deliver(handle, WM_DISPLAYCHANGE, 32, size);
    }
    pumpPaints();
}

} // namespace standin

using namespace standin::detail;

HMONITOR WINAPI MonitorFromRect(const RECT *rect, DWORD flags) {
    return guarded<HMONITOR>(nullptr, [&]() -> HMONITOR {
        logCall("MonitorFromRect", rect, Hex{flags});
        return rect ? monitorFromRect(*rect, flags) : nullptr;
    });
}

BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, MONITORINFO *info) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall("GetMonitorInfoA", Hex{reinterpret_cast<std::uintptr_t>(monitor)});
        return monitorInfo(monitor, info);
    });
}
