// The three functions the shell calls. beginPlugin finds the settings file beside the module, reads
// it, allocates both grids, seeds the board and opens the window; every failure undoes what came
// before it, so a failed start leaves nothing behind. endPlugin undoes a successful start in
// reverse and saves the settings with the window's last position, if it still had a window to
// read it from: a position made up for a vanished window would overwrite the user's.

#include "host/exports.h"
#include "display/geometry.h"
#include "host/board_updates.h"
#include "host/monitor_place.h"
#include "host/pattern_path.h"
#include "host/plugin_state.h"
#include "host/show_error.h"
#include "host/window.h"
#include "life/format_bounded.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The settings file beside the module. Returns the reason it cannot be formed, or null. A cut
// module name or settings path names another file, and saving there would lose the settings.
const char *formRcPath(HINSTANCE instance, char (&rcPath)[PATH_SIZE]) {
    char directory[PATH_SIZE] = {};
    const DWORD length = GetModuleFileNameA(instance, directory, sizeof directory);
    directory[sizeof directory - 1] = '\0'; // a cut name comes back unterminated
    if (length == 0)
        return "Cannot find the plug-in's own file";
    if (length >= sizeof directory)
        return "Plug-in path too long";
    directory[folderLength(directory)] = '\0';
    const int formed = formatBounded(rcPath, sizeof rcPath, "%s%s.rc", directory, PLUGIN_NAME);
    if (formed < 0 || std::size_t(formed) >= sizeof rcPath)
        return "Plug-in path too long";
    return nullptr;
}

// A board needs a cell on each axis; sizes below that are taken as one.
void clampBoardSize(Settings &settings) {
    if (settings.x_num < 1)
        settings.x_num = 1;
    if (settings.y_num < 1)
        settings.y_num = 1;
}

void releaseGrids() {
    std::free(pluginState.counts);
    pluginState.counts = nullptr;
    std::free(pluginState.board);
    pluginState.board = nullptr;
}

// On failure the board may be held still: the caller shows its box first, then releases.
bool allocateGrids() {
    const Settings &settings = pluginState.settings;
    // Grids whose sizes do not fit a 32-bit int cannot be allocated on the target either.
    if (!boardFits(settings.x_num, settings.y_num))
        return false;
    pluginState.board = static_cast<Board>(std::malloc(boardBytes(settings.x_num, settings.y_num)));
    if (!pluginState.board)
        return false;
    pluginState.counts =
        static_cast<NeighbourCounts>(std::malloc(countsBytes(settings.x_num, settings.y_num)));
    return pluginState.counts != nullptr;
}

bool registerWindowClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = pluginWndProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = PLUGIN_NAME;
    return RegisterClassA(&windowClass) != 0;
}

// A start held back where the whole extent stays in the coordinate range, so the rectangle
// asked about is the window's, whatever the saved place.
LONG heldStart(int start, int extent) {
    const std::int64_t last = std::int64_t(INT32_MAX) - (extent > 0 ? extent : 0);
    return LONG(start > last ? last : start);
}

// A saved place no one could reach is moved onto the nearest monitor before the window opens;
// the stop then saves the place it opened at.
void keepReachable(Settings &settings) {
    const int width = windowWidth(settings);
    const int height = windowHeight(settings);
    const LONG left = heldStart(settings.x, width);
    const LONG top = heldStart(settings.y, height);
    const RECT saved = {left, top, saturateToLong(std::int64_t(left) + width),
                        saturateToLong(std::int64_t(top) + height)};
    const RECT placed = reachablePlace(saved);
    settings.x = placed.left;
    settings.y = placed.top;
}

// On the desktop layer the window is put at the bottom once more when it is shown: showing a
// new window activates it, and Wine raises it then without the position change the window
// procedure turns into a move to the bottom.
HWND createPluginWindow(HINSTANCE instance) {
    Settings &settings = pluginState.settings;
    keepReachable(settings);
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, PLUGIN_NAME, nullptr, WS_POPUP | WS_VISIBLE,
                                  settings.x, settings.y, windowWidth(settings),
                                  windowHeight(settings), nullptr, nullptr, instance, nullptr);
    if (window && settings.on_desktop)
        applyLayer(window, settings);
    return window;
}

} // namespace

int beginPlugin(HINSTANCE instance) {
    PluginState &s = pluginState;
    if (s.hwnd)
        return 1; // already running: leave that instance alone
    if (const char *reason = formRcPath(instance, s.rcPath)) {
        showError("%s", reason);
        return 1;
    }
    readSettings(s.rcPath, s.settings);
    clampBoardSize(s.settings);
    if (!allocateGrids()) {
        showError("Out of memory");
        releaseGrids();
        return 1;
    }
    s.paused = false;
    seedBoard(s.settings.init);
    if (!registerWindowClass(instance)) {
        showError("RegisterClass failed");
        releaseGrids();
        return 1;
    }
    HWND window = createPluginWindow(instance);
    if (!window) {
        showError("CreateWindowEx failed");
        UnregisterClassA(PLUGIN_NAME, instance);
        releaseGrids();
        return 1;
    }
    s.hwnd = window;
    return 0;
}

void endPlugin(HINSTANCE instance) {
    PluginState &s = pluginState;
    if (!s.hwnd)
        return; // not running: nothing to release, and no position to save
    RECT rect = {};
    const bool placed = GetWindowRect(s.hwnd, &rect) != 0;
    DestroyWindow(s.hwnd);
    s.hwnd = nullptr;
    UnregisterClassA(PLUGIN_NAME, instance);
    releaseGrids();
    if (placed) {
        s.settings.x = rect.left;
        s.settings.y = rect.top;
    }
    writeSettings(s.rcPath, s.settings);
}

const char *pluginInfo(int field) {
    switch (field) {
    case 2: return "0.0.0";
    case 3: return "The Verdantile developers";
    case 4: return "2026-12-18/12-18"; // first release / this version
    case 5: return "https://verdantile.invalid/";
    case 6: return "developers@verdantile.invalid";
    default: return PLUGIN_NAME;
    }
}
