// Window creation and destruction, visibility and rectangles. Windows have no frame here: the
// client area is the whole window, so GetClientRect is the window's size at (0, 0).
#include "call_log.h"
#include "state.h"
#include "window_class.h"

#include <algorithm>

namespace standin::detail {

namespace {

// Larger surfaces are not allocated: such a window paints nowhere, but behaves otherwise.

HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param) {
    const WindowClass *windowClass = findClass(className, instance);
    if (!windowClass)
        return nullptr;
    State &s = state();
    HWND handle = reinterpret_cast<HWND>(newHandleValue());
    Window window{};
    window.index = ++s.windowCount;
    window.className = windowClass->name;
    window.procedure = windowClass->procedure;
    window.instance = instance;
    window.exStyle = exStyle;
    window.width = std::max(0, width);
    window.height = std::max(0, height);
    placeWithin(window, x, y);
    // Visible only once created, as on Windows: WS_VISIBLE shows it after WM_CREATE.
    window.style = style & ~WS_VISIBLE;
    window.visible = false;
    window.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    allocateSurface(window);
    std::string number = std::to_string(window.index);
    s.names[handle] = "W" + number;
    s.names[dcOf(handle)] = "D" + number;
    s.windows.emplace(handle, std::move(window));

    CREATESTRUCTA create{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // Refused by WM_NCCREATE, the window never existed for the procedure: no WM_DESTROY.
    if (!deliver(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        forgetWindow(handle);
        return nullptr;
    }
    if (!findWindow(handle))
        return nullptr;
    LRESULT answer = deliver(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (!findWindow(handle))
        return nullptr;
    if (answer == -1) {
        destroyWindow(handle);
        return nullptr;
    }
    if (style & WS_VISIBLE)
        showWindow(handle, SW_SHOW);
    return handle;
}

} // namespace

void allocateSurface(Window &window) {
    std::uint64_t pixels = std::uint64_t(window.width) * std::uint64_t(window.height);
    window.surface = Surface{0, 0, {}};
    if (pixels == 0 || pixels > MAX_SURFACE_PIXELS)
        return;
    window.surface =
        Surface{window.width, window.height, std::vector<std::uint32_t>(std::size_t(pixels), 0u)};
}

BOOL destroyWindow(HWND handle) {
    Window *window = findWindow(handle);
    if (!window || window->destroying)
        return FALSE;
    window->destroying = true;
    deliver(handle, WM_DESTROY, 0, 0);
    forgetWindow(handle);
    return TRUE;
}

void forgetWindow(HWND handle) {
    State &s = state();
    killTimersOf(handle);
    s.names.erase(dcOf(handle));
    s.names.erase(handle);
    s.windows.erase(handle);
    s.registrations.forget(reinterpret_cast<hostkit::WindowId>(handle));
    if (s.active == handle)
        s.active = nullptr;
}

// As Windows does it: through SetWindowPos, so the procedure sees the change in
// WM_WINDOWPOSCHANGING; showing activates except with SW_SHOWNA; showing a shown window or
// hiding a hidden one sends nothing.
BOOL showWindow(HWND handle, int command) {
    Window *window = findWindow(handle);
    if (!window)
        return FALSE;
    const bool wasVisible = window->visible;
    const UINT keep = SWP_NOSIZE | SWP_NOMOVE;
    if (command == SW_HIDE) {
        if (wasVisible)
            setWindowPos(handle, HWND_TOP, 0, 0, 0, 0, keep | SWP_HIDEWINDOW);
    } else if (command == SW_SHOWNA) {
        setWindowPos(handle, HWND_TOP, 0, 0, 0, 0, keep | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (!wasVisible) {
        setWindowPos(handle, HWND_TOP, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
    }
    return wasVisible ? TRUE : FALSE;
}

} // namespace standin::detail

using namespace standin::detail;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, void *param) {
    return guarded<HWND>(nullptr, [&]() -> HWND {
        logCall("CreateWindowExA", Hex{exStyle}, Text{className}, Text{windowName}, Hex{style}, x,
                y, width, height, parent, Pointer{menu}, instance, Pointer{param});
        if (state().failCreateWindow) {
            state().failCreateWindow = false;
            return nullptr;
        }
        return createWindow(exStyle, className, windowName, style, x, y, width, height, parent,
                            menu, instance, param);
    });
}

BOOL WINAPI DestroyWindow(HWND window) {
    return guarded<BOOL>(FALSE, [&] {
        logCall("DestroyWindow", window);
        return destroyWindow(window);
    });
}

BOOL WINAPI ShowWindow(HWND handle, int command) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall("ShowWindow", handle, command);
        return showWindow(handle, command);
    });
}

namespace {

// Both rectangles of the shell's window are the screen; a plug-in window's come from of().
BOOL readRect(const char *function, HWND handle, RECT *rect, RECT (*of)(const Window &)) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall(function, handle);
        if (!rect)
            return FALSE;
        if (handle == shellHandle()) {
            *rect = RECT{0, 0, state().screenWidth, state().screenHeight};
            return TRUE;
        }
        Window *window = findWindow(handle);
        if (!window)
            return FALSE;
        *rect = of(*window);
        return TRUE;
    });
}

RECT clientRect(const Window &window) {
    return RECT{0, 0, window.width, window.height};
}

} // namespace

BOOL WINAPI GetClientRect(HWND handle, RECT *rect) {
    return readRect("GetClientRect", handle, rect, clientRect);
}

BOOL WINAPI GetWindowRect(HWND handle, RECT *rect) {
    return readRect("GetWindowRect", handle, rect, windowRect);
}
