// The plug-in window's procedure: one case per message, each handing off to one handler or
// answering as documented. The create message arrives inside CreateWindowExA, before
// pluginState.hwnd is set, so handlers act on the window they are given.

#include "host/window.h"

#include "display/paint.h"
#include "host/board_updates.h"
#include "host/broadcast.h"
#include "host/monitor_place.h"
#include "host/plugin_state.h"

namespace {

// The shell messages the window asks for; zero ends the list.
constexpr UINT hostMessageList[] = {MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE, 0};

LRESULT onCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Settings &settings = pluginState.settings;
    applyLayer(window, settings);
    MakeSticky(window);
    SendMessageA(GetBBWnd(), MSG_HOST_REGISTER, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(hostMessageList));
    // A negative interval reads as a huge period; the window system clamps it.
    SetTimer(window, STEP_TIMER_ID, UINT(settings.step_interval), nullptr);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT onDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KillTimer(window, STEP_TIMER_ID);
    SendMessageA(GetBBWnd(), MSG_HOST_UNREGISTER, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(hostMessageList));
    RemoveSticky(window);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT onPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const PluginState &s = pluginState;
    RECT client = {};
    GetClientRect(window, &client);
    const PaintStyles styles = fetchPaintStyles(s.settings);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    paintBoard(dc, client, styles, s.settings, s.board);
    EndPaint(window, &paint);
    return DefWindowProcA(window, message, wParam, lParam);
}

// On the desktop layer every change of the z-order (a click's activation, another program
// raising it) is turned into a move to the bottom, so the window stays below the others.
LRESULT onPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int distance = pluginState.settings.snap_to_edge;
    WINDOWPOS *pending = reinterpret_cast<WINDOWPOS *>(lParam);
    if (pluginState.settings.on_desktop && pending && !(pending->flags & SWP_NOZORDER))
        pending->hwndInsertAfter = HWND_BOTTOM;
    if (distance > 0 && pending)
        SnapWindowToEdge(pending, distance, true);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A left-button release over the window. A press anywhere is a caption press, so the window
// system usually takes the release inside its move loop and reports only the loop's end
// (WM_EXITSIZEMOVE, also for a click without motion); the button-up messages come only where no
// move loop ran. The loop eats the release, so no release is seen both ways.
LRESULT onRelease(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    stepGeneration();
    return DefWindowProcA(window, message, wParam, lParam);
}

// The end of a move loop. Wine's move loop raises a window it moves without a position change
// the procedure could turn into a move to the bottom, so the desktop layer is put back here.
LRESULT onMoveLoopEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (pluginState.settings.on_desktop)
        applyLayer(window, pluginState.settings);
    return onRelease(window, message, wParam, lParam);
}

// A monitor gone or changed may leave the window where no one can reach it: it moves onto the
// nearest monitor by the rule of the start, through SetWindowPos, so it snaps as any move does.
LRESULT onDisplayChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT rect = {};
    if (GetWindowRect(window, &rect)) {
        const RECT placed = reachablePlace(rect);
        if (placed.left != rect.left || placed.top != rect.top)
            SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Paused, the timer runs on (there is always the one timer) and its ticks step nothing.
LRESULT onTimer(WPARAM timerId) {
    if (timerId == STEP_TIMER_ID && !pluginState.paused)
        stepGeneration();
    return 0;
}

LRESULT onReconfigure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seedBoard(pluginState.settings.init);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT onBroadcast(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (lParam)
        handleBroadcast(reinterpret_cast<const char *>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK pluginWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(window, message, wParam, lParam);
    case WM_DESTROY: return onDestroy(window, message, wParam, lParam);
    case WM_PAINT: return onPaint(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return onPositionChanging(window, message, wParam, lParam);
    case WM_DISPLAYCHANGE: return onDisplayChange(window, message, wParam, lParam);
    case WM_NCHITTEST: return HTCAPTION; // every point drags the window
    case WM_NCLBUTTONUP: return onRelease(window, message, wParam, lParam);
    case WM_LBUTTONUP: return onRelease(window, message, wParam, lParam);
    case WM_EXITSIZEMOVE: return onMoveLoopEnd(window, message, wParam, lParam);
    case WM_CLOSE: return 0; // the shell owns the window's lifetime: endPlugin destroys it
    case WM_TIMER: return onTimer(wParam);
    case MSG_HOST_RECONFIGURE: return onReconfigure(window, message, wParam, lParam);
    case MSG_HOST_BROADCAST: return onBroadcast(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void applyTopmost(HWND window, bool topmost) {
    SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void applyLayer(HWND window, const Settings &settings) {
    if (!settings.on_desktop) {
        applyTopmost(window, settings.always_on_top);
        return;
    }
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
