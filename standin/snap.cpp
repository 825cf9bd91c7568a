// The stand-in's edge snapping of a pending move, by the kit's policy (hostkit/snap.h) against
// the monitors' work areas a shell set, or its own screen where it set none. The flag is
// accepted and ignored: those edges are the only ones there are to snap to.
#include "hostkit/snap.h"
#include "call_log.h"
#include "state.h"

using namespace standin::detail;

void SnapWindowToEdge(WINDOWPOS *pending, int distance, bool flag) {
    guardedVoid([&] {
        logCall("SnapWindowToEdge", static_cast<const WINDOWPOS *>(pending), distance, flag);
        const auto ownSize = [](HWND handle, int &width, int &height) {
            const Window *window = findWindow(handle);
            if (window)
                width = window->width, height = window->height;
            return window != nullptr;
        };
        const auto workAreas = [] {
            std::vector<hostkit::Rect> areas;
            for (const standin::Monitor &monitor : state().monitors)
                areas.push_back(
                    {monitor.work.left, monitor.work.top, monitor.work.right, monitor.work.bottom});
            return areas;
        };
        hostkit::snapPending(pending, distance, SWP_NOMOVE, SWP_NOSIZE, ownSize, workAreas,
                             {0, 0, state().screenWidth, state().screenHeight});
    });
}
