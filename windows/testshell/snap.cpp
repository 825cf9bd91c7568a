// Edge snapping of a pending move by the kit's policy (hostkit/snap.h), against the work areas
// of the monitors the window system reports, as the Linux shell's stand-in snaps against its
// monitors' work areas.
#include "hostkit/snap.h"
#include "shell_exports.h"

#include <vector>

namespace {

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        const RECT &area = info.rcWork;
        reinterpret_cast<std::vector<hostkit::Rect> *>(found)->push_back(
            {area.left, area.top, area.right, area.bottom});
    }
    return TRUE;
}

} // namespace

void SnapWindowToEdge(WINDOWPOS *pending, int distance, bool) {
    const auto ownSize = [](HWND window, int &width, int &height) {
        RECT rect;
        if (!GetWindowRect(window, &rect))
            return false;
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
        return true;
    };
    const auto workAreas = [] {
        std::vector<hostkit::Rect> areas;
        EnumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&areas));
        return areas;
    };
    hostkit::snapPending(pending, distance, SWP_NOMOVE, SWP_NOSIZE, ownSize, workAreas,
                         {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}
