// Painting: InvalidateRect only marks a window; the pump later sends one WM_PAINT per marked,
// visible window, however many invalidations came before, and sends it again for as long as
// the window stays invalid, as a message loop does until BeginPaint or the default
// procedure validates it. The update region is always the whole client area. A
// window's device context is valid for as long as the window lives.
#include "call_log.h"
#include "state.h"

namespace standin::detail {

namespace {

// A procedure that never validates would be painted forever; one pump stops after this many
// rounds and leaves the request for the next (its paint count shows the repeats).
constexpr int MAX_PAINT_ROUNDS = 16;

} // namespace

void markPaint(Window &window, bool erase) {
    window.paintPending = true;
    window.erasePending = window.erasePending || erase;
}

void pumpPaints() {
    for (int round = 0; round < MAX_PAINT_ROUNDS; ++round) {
        std::vector<HWND> due;
        for (const auto &[handle, window] : state().windows) {
            if (window.paintPending && window.visible)
                due.push_back(handle);
        }
        if (due.empty())
            return;
        for (HWND handle : due) {
            Window *window = findWindow(handle);
            if (!window || !window->paintPending || !window->visible)
                continue;
            ++window->paints;
            deliver(handle, WM_PAINT, 0, 0);
        }
    }
}

} // namespace standin::detail

using namespace standin::detail;

BOOL WINAPI InvalidateRect(HWND handle, const RECT *rect, BOOL erase) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall("InvalidateRect", handle, rect, erase);
        Window *window = findWindow(handle);
        if (!window)
            return FALSE;
        markPaint(*window, erase != FALSE);
        return TRUE;
    });
}

HDC WINAPI BeginPaint(HWND handle, PAINTSTRUCT *paint) {
    return guarded<HDC>(nullptr, [&]() -> HDC {
        logCall("BeginPaint", handle);
        Window *window = findWindow(handle);
        if (!window || !paint)
            return nullptr;
        HDC dc = dcOf(handle);
        bool pending = window->paintPending;
        bool erase = window->erasePending;
        RECT update = pending ? RECT{0, 0, window->width, window->height} : RECT{0, 0, 0, 0};
        window->paintPending = false;
        window->erasePending = false;
        *paint = PAINTSTRUCT{};
        paint->hdc = dc;
        paint->rcPaint = update;
        // The procedure erases now or leaves it to the painter, who is told by fErase.
        if (erase)
            paint->fErase = deliver(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        return dc;
    });
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT *paint) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall("EndPaint", handle);
        if (!findWindow(handle) || !paint)
            return FALSE;
        return TRUE;
    });
}
