// Window creation and destruction, visibility and rectangles. Windows have no frame here: the
// client area is the whole window, so GetClientRect is the window's size at (0, 0).
#include "call_log.h"
#include "state.h"
#include "window_class.h"

#include <algorithm>

namespace standin::detail {

namespace {

// Larger surfaces are not allocated: such a window paints nowhere, but behaves otherwise.
constexpr std::uint64_t MAX_SURFACE_PIXELS = std::uint64_t{1} << 24;

HDC dcOf(HWND window) {
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(window) + 8);
}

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
    window.background = windowClass->background;
    window.instance = instance;
    window.style = style;
    window.exStyle = exStyle;
    window.x = x;
    window.y = y;
    window.width = std::max(0, width);
    window.height = std::max(0, height);
    window.visible = (style & WS_VISIBLE) != 0;
    window.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    allocateSurface(window);
    if (window.visible)
        markPaint(window, true);
    std::string number = std::to_string(window.index);
    s.names[handle] = "W" + number;
    s.names[dcOf(handle)] = "D" + number;
    s.deviceContexts[dcOf(handle)] = handle;
    s.windows.emplace(handle, std::move(window));

    CREATESTRUCTA create{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    LRESULT answer = deliver(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (!findWindow(handle))
        return nullptr;
    if (answer == -1) {
        destroyWindow(handle);
        return nullptr;
    }
    return handle;
}

} // namespace

void allocateSurface(Window &window) {
    std::uint64_t pixels = std::uint64_t(window.width) * std::uint64_t(window.height);
    window.pixels.clear();
    window.pixels.shrink_to_fit();
    window.surfaceWidth = 0;
    window.surfaceHeight = 0;
    if (pixels == 0 || pixels > MAX_SURFACE_PIXELS)
        return;
    window.pixels.assign(std::size_t(pixels), 0u);
    window.surfaceWidth = window.width;
    window.surfaceHeight = window.height;
}

BOOL destroyWindow(HWND handle) {
    Window *window = findWindow(handle);
    if (!window || window->destroying)
        return FALSE;
    window->destroying = true;
    deliver(handle, WM_DESTROY, 0, 0);
    killTimersOf(handle);
    state().deviceContexts.erase(dcOf(handle));
    state().windows.erase(handle);
    return TRUE;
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
        Window *window = findWindow(handle);
        if (!window)
            return FALSE;
        bool wasVisible = window->visible;
        window->visible = command != SW_HIDE;
        // Showing exposes the window, which asks for a paint as on Windows.
        if (!wasVisible && window->visible)
            markPaint(*window, true);
        return wasVisible ? TRUE : FALSE;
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
