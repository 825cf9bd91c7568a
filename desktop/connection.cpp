// The connection to the X server: opened once, its screen checked (the stand-in's pixels are
// 0x00RRGGBB words, so a 24-bit TrueColor visual takes them as they are), the atoms and the
// F4 key looked up, shared memory tried. Every event is read here and handed to input.cpp;
// once the connection has broken every call is a no-op and lost() says so.
#include "desktop.h"

#include "display_state.h"

#include <xcb/shm.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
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

xcb_atom_t internAtom(xcb_connection_t *c, const char *name) {
    auto answer = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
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

xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_keysym_t wanted) {
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = reply(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), std::uint8_t(count)), nullptr));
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

bool serverOffersShm(xcb_connection_t *c) {
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (!ext || !ext->present)
        return false;
    auto version = reply(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    return version != nullptr;
}

constexpr xcb_keysym_t KEYSYM_F4 = 0xFFC1;

} // namespace

bool open(const std::string &name, const volatile std::sig_atomic_t *stop, std::string &error) {
    DisplayState &d = display();
    const char *env = std::getenv("DISPLAY");
    d.name = !name.empty() ? name : env ? env : "";
    if (d.name.empty()) {
        error = "no display: DISPLAY is not set";
        return false;
    }
    // A server that is there may still turn a connection away while it is busy with others
    // coming and going (Xvfb does): a few tries, a tenth of a second apart.
    for (int attempt = 0;; ++attempt) {
        d.connection = xcb_connect(d.name.c_str(), &d.screenNumber);
        if (!xcb_connection_has_error(d.connection) || attempt == 4 || (stop && *stop))
            break;
        xcb_disconnect(d.connection);
        usleep(100000);
    }
    if (xcb_connection_has_error(d.connection)) {
        error = "cannot open display " + d.name + ": the server refused or is not there";
        xcb_disconnect(d.connection);
        d.connection = nullptr;
        return false;
    }
    const xcb_setup_t *setup = xcb_get_setup(d.connection);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < d.screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    d.screen = screens.rem ? screens.data : nullptr;
    if (!d.screen || !takesOurPixels(d.screen) || !pixelsAreWords(d.connection)) {
        error = "cannot use display " + d.name + ": it has no 24-bit TrueColor screen";
        xcb_disconnect(d.connection);
        d.connection = nullptr;
        return false;
    }
    d.stop = stop;
    d.ewmhReady = xcb_ewmh_init_atoms_replies(&d.ewmh, xcb_ewmh_init_atoms(d.connection, &d.ewmh),
                                              nullptr) != 0;
    d.deleteWindow = internAtom(d.connection, "WM_DELETE_WINDOW");
    d.motifHints = internAtom(d.connection, "_MOTIF_WM_HINTS");
    d.f4 = keycodeOf(d.connection, KEYSYM_F4);
    d.shm = serverOffersShm(d.connection);
    d.maxRequestBytes = xcb_get_maximum_request_length(d.connection) * 4u;
    d.gc = xcb_generate_id(d.connection);
    xcb_create_gc(d.connection, d.gc, d.screen->root, 0, nullptr);
    // Work-area changes are announced on the root window.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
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

bool handleEvents() {
    DisplayState &d = display();
    if (!isOpen() || lost())
        return false;
    for (;;) {
        xcb_generic_event_t *event = nullptr;
        if (!d.held.empty()) {
            event = d.held.front();
            d.held.pop_front();
        } else {
            event = xcb_poll_for_event(d.connection);
        }
        if (!event) {
            // Following may wait for answers, and events read meanwhile stay in XCB's queue,
            // where the loop's sleep on the socket would not see them.
            follow();
            event = xcb_poll_for_queued_event(d.connection);
            if (!event)
                break;
        }
        handleEvent(event);
        std::free(event);
        standin::pump();
    }
    return !lost();
}

void wakeForTimers(TimerWake wake) {
    display().timers = std::move(wake);
}

void onCloseRequest(std::function<bool()> handler) {
    display().closeHandler = std::move(handler);
}

void roundTrip() {
    DisplayState &d = display();
    if (d.connection)
        std::free(
            xcb_get_input_focus_reply(d.connection, xcb_get_input_focus(d.connection), nullptr));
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
    xcb_flush(d.connection);
    xcb_disconnect(d.connection);
    d = DisplayState{};
}

} // namespace desktop
