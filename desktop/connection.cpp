// The connection to the X server: opened once within a limit (connect.cpp), its screen checked
// (the stand-in's pixels are 0x00RRGGBB words, so a 24-bit TrueColor visual takes them as they
// are), the atoms and the F4 key looked up and shared memory tried, all asked at once and
// answered after one fence (server_wait.cpp). Every event is read here and handed to input.cpp
// in batches of at most EVENTS_PER_BATCH, so the loop serves input and timers between two
// batches of a stream; exposures are gathered over a batch and repainted once per window.
// Once the connection has broken every call is a no-op and lost() says so.
#include "desktop.h"

#include "display_state.h"
#include "standin/clock.h"

#include "waiter/stop_request.h"

#include <xcb/randr.h>
#include <xcb/shm.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace desktop {

namespace detail {

DisplayState &display() {
    static DisplayState state;
    return state;
}

ShownWindow *shownFor(xcb_window_t id, HWND &window) {
    for (auto &[handle, shown] : display().windows) {
        if (shown.id == id) {
            window = handle;
            return &shown;
        }
    }
    return nullptr;
}

} // namespace detail

using namespace detail;

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T *raw) {
    return Reply<T>(raw, &std::free);
}

constexpr xcb_keysym_t KEYSYM_F4 = 0xFFC1;

xcb_atom_t atomOf(xcb_connection_t *c, xcb_intern_atom_cookie_t cookie) {
    auto answer = reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool takesOurPixels(xcb_screen_t *screen) {
    if (screen->root_depth != 24)
        return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t *v = visuals.data;
            if (v->visual_id == screen->root_visual)
                return v->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v->red_mask == 0xFF0000 &&
                       v->green_mask == 0x00FF00 && v->blue_mask == 0x0000FF;
        }
    }
    return false;
}

// Images travel as 32-bit pixels only where the server's 24-bit format is 32 bits a pixel.
bool pixelsAreWords(xcb_connection_t *c) {
    const xcb_setup_t *setup = xcb_get_setup(c);
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == 24)
            return formats.data->bits_per_pixel == 32;
    }
    return false;
}

xcb_get_keyboard_mapping_cookie_t askKeyboardMapping(xcb_connection_t *c) {
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    return xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count));
}

xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_get_keyboard_mapping_cookie_t cookie,
                        xcb_keysym_t wanted) {
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = reply(xcb_get_keyboard_mapping_reply(c, cookie, nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int i = 0; i < perCode; ++i) {
            if (syms[code * perCode + i] == wanted)
                return xcb_keycode_t(first + code);
        }
    }
    return 0;
}

// After a fence that follows the extension's prefetch, so neither call waits.
bool serverOffersShm(xcb_connection_t *c) {
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (!ext || !ext->present)
        return false;
    const xcb_shm_query_version_cookie_t cookie = xcb_shm_query_version(c);
    if (!fence()) {
        xcb_discard_reply(c, cookie.sequence);
        return false;
    }
    return reply(xcb_shm_query_version_reply(c, cookie, nullptr)) != nullptr;
}

// What the set-up left to ask, asked at once and answered after one fence: the EWMH atoms,
// two atoms of our own, the keyboard map, and the extensions and request size libxcb would
// otherwise fetch with waits of its own. False when the fence failed (a stop, a lost server).
bool askAtStart(DisplayState &d) {
    xcb_connection_t *c = d.connection;
    xcb_intern_atom_cookie_t *ewmhCookies = xcb_ewmh_init_atoms(c, &d.ewmh);
    const auto deleteCookie = xcb_intern_atom(c, 0, 16, "WM_DELETE_WINDOW");
    const auto motifCookie = xcb_intern_atom(c, 0, 15, "_MOTIF_WM_HINTS");
    const auto mapCookie = askKeyboardMapping(c);
    xcb_prefetch_extension_data(c, &xcb_shm_id);
    xcb_prefetch_extension_data(c, &xcb_randr_id);
    xcb_prefetch_maximum_request_length(c);
    if (!fence()) {
        // The connection goes next; nothing of it is read again.
        std::free(ewmhCookies);
        return false;
    }
    d.ewmhReady = xcb_ewmh_init_atoms_replies(&d.ewmh, ewmhCookies, nullptr) != 0;
    d.deleteWindow = atomOf(c, deleteCookie);
    d.motifHints = atomOf(c, motifCookie);
    d.f4 = keycodeOf(c, mapCookie, KEYSYM_F4);
    d.maxRequestBytes = xcb_get_maximum_request_length(c) * 4u;
    d.shm = serverOffersShm(c);
    return !xcb_connection_has_error(c);
}

} // namespace

bool open(const std::string &name, std::string &error) {
    DisplayState &d = display();
    const char *env = std::getenv("DISPLAY");
    d.name = !name.empty() ? name : env ? env : "";
    if (d.name.empty()) {
        error = "no display: DISPLAY is not set";
        return false;
    }
    d.connection = connectWithin(d.name, d.screenNumber, error);
    if (!d.connection)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(d.connection);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < d.screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    d.screen = screens.rem ? screens.data : nullptr;
    if (!d.screen || !takesOurPixels(d.screen) || !pixelsAreWords(d.connection)) {
        error = "cannot use display " + d.name + ": it has no 24-bit TrueColor screen";
        close();
        return false;
    }
    if (!askAtStart(d)) {
        error = waiter::stopRequested() ? "stopped while connecting to display " + d.name
                                        : "lost the connection to display " + d.name;
        close();
        return false;
    }
    d.gc = xcb_generate_id(d.connection);
    xcb_create_gc(d.connection, d.gc, d.screen->root, 0, nullptr);
    // Work-area changes are announced on the root window, and RandR's changes of the screen's
    // size and monitors by a ConfigureNotify of it.
    d.screenWidth = d.screen->width_in_pixels;
    d.screenHeight = d.screen->height_in_pixels;
    const std::uint32_t rootEvents =
        XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(d.connection, d.screen->root, XCB_CW_EVENT_MASK, &rootEvents);
    readMonitors();
    xcb_flush(d.connection);
    return true;
}

bool isOpen() {
    return display().connection != nullptr;
}

const std::string &displayName() {
    return display().name;
}

int eventFd() {
    return isOpen() ? xcb_get_file_descriptor(display().connection) : -1;
}

bool lost() {
    return isOpen() && xcb_connection_has_error(display().connection) != 0;
}

bool eventsPending() {
    DisplayState &d = display();
    if (!isOpen() || lost())
        return false;
    if (d.held.empty()) {
        if (xcb_generic_event_t *event = xcb_poll_for_queued_event(d.connection))
            d.held.push_back(event);
    }
    return !d.held.empty();
}

bool handleEvents() {
    DisplayState &d = display();
    if (!isOpen() || lost())
        return false;
    int taken = 0;
    while (taken < EVENTS_PER_BATCH) {
        xcb_generic_event_t *event = nullptr;
        if (!d.held.empty()) {
            event = d.held.front();
            d.held.pop_front();
        } else if (!(event = xcb_poll_for_event(d.connection))) {
            break;
        }
        ++taken;
        handleEvent(event);
        std::free(event);
    }
    d.lastBatch = taken;
    repaintExposed();
    standin::pump();
    // Following may wait for answers; the events read meanwhile stay in XCB's queue, where
    // eventsPending finds them for the next batch.
    follow();
    return !lost();
}

void wakeForTimers(TimerWake wake) {
    display().timers = std::move(wake);
}

void onCloseRequest(std::function<bool()> handler) {
    display().closeHandler = std::move(handler);
}

bool roundTrip() {
    return fence();
}

int lastBatchSize() {
    return display().lastBatch;
}

void close() {
    DisplayState &d = display();
    if (!d.connection)
        return;
    for (auto &[handle, shown] : d.windows) {
        releasePicture(shown);
        xcb_destroy_window(d.connection, shown.id);
    }
    d.windows.clear();
    for (xcb_generic_event_t *event : d.held)
        std::free(event);
    d.held.clear();
    d.closeHandler = nullptr;
    if (d.ewmhReady)
        xcb_ewmh_connection_wipe(&d.ewmh);
    // A flush to a server that stopped reading is cut after a stop like any other wait.
    xcb_flush(d.connection);
    stopWatchingForCut();
    xcb_disconnect(d.connection);
    d = DisplayState{};
}

} // namespace desktop
