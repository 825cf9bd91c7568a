// SetWindowPos as a move loop or the plug-in drives it: the procedure sees the pending change in
// WM_WINDOWPOSCHANGING and may edit it; what it leaves there is applied, then announced. As in
// the window system, the caller's place is held to the 16-bit range before the procedure sees
// it; the size is applied before the place, and what the procedure leaves is held where the
// whole rectangle stays in the coordinate range, so no move ever changes the window's size.
#include "call_log.h"
#include "state.h"

#include <algorithm>

namespace standin::detail {

namespace {

constexpr int PLACE_LOW = -32768, PLACE_HIGH = 32767;

void applyBand(Window &window, HWND insertAfter) {
    window.bottom = insertAfter == HWND_BOTTOM;
    if (insertAfter == HWND_TOPMOST)
        window.topmost = true;
    else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)
        window.topmost = false;
}

// Showing exposes the window, which asks for a paint; a shown window is activated unless the
// caller says not to; a hidden one is no longer active.
void applyVisibility(HWND handle, Window &window, UINT flags) {
    State &s = state();
    if ((flags & SWP_SHOWWINDOW) && !window.visible) {
        window.visible = true;
        window.style |= WS_VISIBLE;
        markPaint(window, true);
    } else if ((flags & SWP_HIDEWINDOW) && window.visible) {
        window.visible = false;
        window.style &= ~WS_VISIBLE;
        if (s.active == handle)
            s.active = nullptr;
    }
    if (window.visible && !(flags & SWP_NOACTIVATE))
        s.active = handle;
}

} // namespace

BOOL setWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window *window = findWindow(handle);
    if (!window)
        return FALSE;
    // Parts the caller keeps are filled in with the current values, as Windows does; a new
    // place is held to the 16-bit range first, as the window system holds it.
    WINDOWPOS pending{handle,
                      insertAfter,
                      std::clamp(x, PLACE_LOW, PLACE_HIGH),
                      std::clamp(y, PLACE_LOW, PLACE_HIGH),
                      cx,
                      cy,
                      flags};
    if (flags & SWP_NOMOVE) {
        pending.x = window->x;
        pending.y = window->y;
    }
    if (flags & SWP_NOSIZE) {
        pending.cx = window->width;
        pending.cy = window->height;
    }
    deliver(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pending));
    window = findWindow(handle);
    if (!window)
        return FALSE;
    if (!(pending.flags & SWP_NOSIZE)) {
        int width = std::max(0, pending.cx);
        int height = std::max(0, pending.cy);
        if (width != window->width || height != window->height) {
            window->width = width;
            window->height = height;
            allocateSurface(*window);
            markPaint(*window, true);
        }
    }
    if (pending.flags & SWP_NOMOVE)
        placeWithin(*window, window->x, window->y);
    else
        placeWithin(*window, pending.x, pending.y);
    if (!(pending.flags & SWP_NOZORDER))
        applyBand(*window, pending.hwndInsertAfter);
    applyVisibility(handle, *window, pending.flags);
    WINDOWPOS done = pending;
    done.x = window->x;
    done.y = window->y;
    done.cx = window->width;
    done.cy = window->height;
    deliver(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return TRUE;
}

} // namespace standin::detail

using namespace standin::detail;

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return guarded<BOOL>(FALSE, [&] {
        logCall("SetWindowPos", window, InsertAfter{insertAfter}, x, y, cx, cy, Hex{flags});
        return setWindowPos(window, insertAfter, x, y, cx, cy, flags);
    });
}
