// The normal window is a built-in static control as a top-level overlapped window, shown
// without being activated, beside the plug-in window's default place so real clicks on the
// plug-in window never land on it. The z-order is read with GetWindow(GW_HWNDNEXT), which walks
// the top-level windows from the top down.
#include "normal_window.h"

namespace {

HWND normal = nullptr;

} // namespace

bool openNormalWindow() {
    normal = CreateWindowExA(0, "STATIC", "normal", WS_OVERLAPPEDWINDOW, 200, 0, 200, 200, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!normal)
        return false;
    ShowWindow(normal, SW_SHOWNOACTIVATE);
    return true;
}

void closeNormalWindow() {
    if (normal)
        DestroyWindow(normal);
    normal = nullptr;
}

bool belowNormalWindow(HWND window) {
    if (!normal || !window)
        return false;
    for (HWND below = GetWindow(normal, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
        if (below == window)
            return true;
    return false;
}
