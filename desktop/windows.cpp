// Following the stand-in's windows. Each top-level window gets an X window of its size at its
// place, with its class name as WM_CLASS, an empty title, the shell's pid, and the hints of a
// tool window: the utility type (a small persistent window, as a palette is), no task-bar or
// pager entry, and no decorations through the Motif hints, which window managers honour for
// undecorated tool windows. Override-redirect would also drop the decorations, but it takes
// the window away from the window manager, which then could neither keep it above others nor
// put it on every desktop. A window at the bottom of the stand-in's z-order (the desktop layer)
// is typed a desktop window instead, before it is first mapped, as window managers read the
// type only then: managers keep such a window below every other, on every desktop, out of the
// task bar and the pager, and leave it shown when they show the desktop. A dock would also stay
// through show-desktop, but managers stack docks above normal windows (panels are docks), and
// a utility window that only asks to be below is hidden with the rest by show-desktop (icewm
// iconifies it). The below state is added all the same for managers that know no desktop type.
// A window the window manager has not mapped yet carries its states
// as properties; once mapped, changes go to the manager as requests (and, with no manager to
// answer them, are written as properties too, so the window still says what it is).
#include "desktop.h"

#include "display_state.h"
#include "standin/input.h"
#include "standin/screen.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <limits>
#include <unistd.h>
#include <vector>

namespace desktop {

using namespace detail;

namespace {

constexpr std::uint32_t ALL_DESKTOPS = 0xFFFFFFFF;
// Requests whose report may still come; a manager that answers none of them cannot grow this
// past it. Should a report come for a request dropped here, it is taken as a move from outside
// to a place the window had already been asked to be at, which later reports then correct.
constexpr std::size_t MAX_ASKED = 256;

// Motif's decoration hint: flags (decorations given), functions, decorations (none), input
// mode, status. Neither XCB utility library encodes it.
constexpr std::uint32_t MOTIF_HINTS_DECORATIONS = 2;

std::uint16_t side(LONG from, LONG to) {
    const long long length = static_cast<long long>(to) - from;
    return std::uint16_t(std::clamp<long long>(length, 1, 32767));
}

LONG clampToLong(long long value) {
    return LONG(std::clamp<long long>(value, std::numeric_limits<LONG>::min(),
                                      std::numeric_limits<LONG>::max()));
}

std::int16_t coordinate(LONG value) {
    return std::int16_t(std::clamp<long long>(value, -32768, 32767));
}

bool managerRunning() {
    DisplayState &d = display();
    if (!d.ewmhReady)
        return false;
    xcb_window_t manager = 0;
    const xcb_get_property_cookie_t cookie =
        xcb_ewmh_get_supporting_wm_check(&d.ewmh, d.screen->root);
    if (!fence()) {
        xcb_discard_reply(d.connection, cookie.sequence);
        return false;
    }
    return xcb_ewmh_get_supporting_wm_check_reply(&d.ewmh, cookie, &manager, nullptr) != 0 &&
           manager != 0;
}

void writeStates(const ShownWindow &shown) {
    DisplayState &d = display();
    std::vector<xcb_atom_t> states{d.ewmh._NET_WM_STATE_SKIP_TASKBAR,
                                   d.ewmh._NET_WM_STATE_SKIP_PAGER};
    if (shown.sticky)
        states.push_back(d.ewmh._NET_WM_STATE_STICKY);
    if (shown.topmost)
        states.push_back(d.ewmh._NET_WM_STATE_ABOVE);
    if (shown.bottom)
        states.push_back(d.ewmh._NET_WM_STATE_BELOW);
    xcb_atom_t type[] = {shown.bottom ? d.ewmh._NET_WM_WINDOW_TYPE_DESKTOP
                                      : d.ewmh._NET_WM_WINDOW_TYPE_UTILITY};
    xcb_ewmh_set_wm_window_type(&d.ewmh, shown.id, 1, type);
    xcb_ewmh_set_wm_state(&d.ewmh, shown.id, std::uint32_t(states.size()), states.data());
    if (shown.sticky)
        xcb_ewmh_set_wm_desktop(&d.ewmh, shown.id, ALL_DESKTOPS);
    else
        xcb_delete_property(d.connection, shown.id, d.ewmh._NET_WM_DESKTOP);
}

void requestState(const ShownWindow &shown, xcb_atom_t state, bool on) {
    DisplayState &d = display();
    xcb_ewmh_request_change_wm_state(&d.ewmh, d.screenNumber, shown.id,
                                     on ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE, state,
                                     0, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
}

void setSizeHints(const ShownWindow &shown) {
    xcb_size_hints_t hints{};
    const int width = side(shown.rect.left, shown.rect.right);
    const int height = side(shown.rect.top, shown.rect.bottom);
    // The program places the window itself, and its size is the plug-in's.
    xcb_icccm_size_hints_set_position(&hints, 1, coordinate(shown.rect.left),
                                      coordinate(shown.rect.top));
    xcb_icccm_size_hints_set_size(&hints, 1, width, height);
    xcb_icccm_size_hints_set_min_size(&hints, width, height);
    xcb_icccm_size_hints_set_max_size(&hints, width, height);
    // The position is the window's own, not its frame's: a manager that frames it anyway
    // (ignoring the hints against decorations) keeps the window where the plug-in put it
    // rather than moving it by the frame's size on every move.
    xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_STATIC);
    xcb_icccm_set_wm_normal_hints(display().connection, shown.id, &hints);
}

void describe(const ShownWindow &shown, const std::string &className) {
    DisplayState &d = display();
    xcb_connection_t *c = d.connection;
    // Instance and class, each with its closing zero.
    std::string wmClass = className + '\0' + className + '\0';
    xcb_icccm_set_wm_class(c, shown.id, std::uint32_t(wmClass.size()), wmClass.data());
    xcb_icccm_set_wm_name(c, shown.id, XCB_ATOM_STRING, 8, 0, "");
    xcb_atom_t protocols[] = {d.deleteWindow};
    xcb_icccm_set_wm_protocols(c, shown.id, d.ewmh.WM_PROTOCOLS, 1, protocols);
    xcb_icccm_wm_hints_t wmHints{};
    xcb_icccm_wm_hints_set_input(&wmHints, 1);
    xcb_icccm_wm_hints_set_normal(&wmHints);
    xcb_icccm_set_wm_hints(c, shown.id, &wmHints);
    setSizeHints(shown);
    const std::uint32_t motif[5] = {MOTIF_HINTS_DECORATIONS, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, shown.id, d.motifHints, d.motifHints, 32, 5,
                        motif);
    if (d.ewmhReady) {
        xcb_ewmh_set_wm_name(&d.ewmh, shown.id, 0, "");
        xcb_ewmh_set_wm_pid(&d.ewmh, shown.id, std::uint32_t(getpid()));
        writeStates(shown);
    }
}

ShownWindow makeWindow(const standin::WindowInfo &info) {
    DisplayState &d = display();
    ShownWindow shown;
    shown.id = xcb_generate_id(d.connection);
    shown.parent = d.screen->root;
    shown.rect = info.rect;
    shown.at = XPlace{coordinate(info.rect.left), coordinate(info.rect.top)};
    shown.topmost = info.topmost;
    shown.sticky = info.sticky;
    shown.bottom = info.bottom;
    // No background: what is not yet painted keeps whatever was there, as on Windows before
    // the first paint, instead of flashing a colour the plug-in never drew.
    const std::uint32_t values[] = {
        XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_BUTTON_1_MOTION |
                                  XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(d.connection, XCB_COPY_FROM_PARENT, shown.id, d.screen->root,
                      coordinate(info.rect.left), coordinate(info.rect.top),
                      side(info.rect.left, info.rect.right), side(info.rect.top, info.rect.bottom),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, d.screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
    describe(shown, info.className);
    return shown;
}

void place(ShownWindow &shown, const RECT &rect) {
    const bool resized = side(rect.left, rect.right) != side(shown.rect.left, shown.rect.right) ||
                         side(rect.top, rect.bottom) != side(shown.rect.top, shown.rect.bottom);
    const XPlace to{coordinate(rect.left), coordinate(rect.top)};
    if (!(to == XPlace{coordinate(shown.rect.left), coordinate(shown.rect.top)})) {
        if (shown.asked.size() >= MAX_ASKED)
            shown.asked.pop_front();
        shown.asked.push_back(to);
    }
    shown.rect = rect;
    setSizeHints(shown);
    const std::uint32_t values[] = {std::uint32_t(std::int32_t(coordinate(rect.left))),
                                    std::uint32_t(std::int32_t(coordinate(rect.top))),
                                    side(rect.left, rect.right), side(rect.top, rect.bottom)};
    xcb_configure_window(display().connection, shown.id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    if (resized)
        releasePicture(shown);
}

void followStates(ShownWindow &shown, const standin::WindowInfo &info) {
    DisplayState &d = display();
    // The layer is written when the window is mapped, as managers read it then; a mapped window
    // keeps its type.
    if (!shown.mapped)
        shown.bottom = info.bottom;
    if (info.topmost == shown.topmost && info.sticky == shown.sticky)
        return;
    const bool topmostChanged = info.topmost != shown.topmost;
    const bool stickyChanged = info.sticky != shown.sticky;
    shown.topmost = info.topmost;
    shown.sticky = info.sticky;
    if (!d.ewmhReady)
        return;
    if (!shown.mapped || !managerRunning()) {
        writeStates(shown);
        if (!shown.mapped)
            return;
    }
    if (topmostChanged)
        requestState(shown, d.ewmh._NET_WM_STATE_ABOVE, shown.topmost);
    if (stickyChanged) {
        requestState(shown, d.ewmh._NET_WM_STATE_STICKY, shown.sticky);
        if (shown.sticky)
            xcb_ewmh_request_change_wm_desktop(&d.ewmh, d.screenNumber, shown.id, ALL_DESKTOPS,
                                               XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    }
}

void followVisibility(ShownWindow &shown, bool visible) {
    DisplayState &d = display();
    if (visible == shown.mapped)
        return;
    shown.mapped = visible;
    if (visible) {
        // The states as they are now: the window manager reads them when it maps the window.
        if (d.ewmhReady)
            writeStates(shown);
        xcb_map_window(d.connection, shown.id);
        shown.paints = -1; // a newly mapped window shows nothing until it is sent its pixels
    } else {
        xcb_unmap_window(d.connection, shown.id);
        // ICCCM: a withdrawn window tells the window manager with a synthetic UnmapNotify.
        xcb_unmap_notify_event_t notice{};
        notice.response_type = XCB_UNMAP_NOTIFY;
        notice.event = d.screen->root;
        notice.window = shown.id;
        xcb_send_event(d.connection, 0, d.screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&notice));
    }
}

} // namespace

namespace detail {

void noteReparent(const xcb_reparent_notify_event_t &event) {
    HWND window = nullptr;
    if (ShownWindow *shown = shownFor(event.window, window))
        shown->parent = event.parent;
}

void noteConfigure(const xcb_configure_notify_event_t &event) {
    DisplayState &d = display();
    if (event.window == d.screen->root) {
        rootConfigured(event);
        return;
    }
    HWND window = nullptr;
    ShownWindow *shown = shownFor(event.window, window);
    // A synthetic notice is the window manager's and holds the place on the root (ICCCM); the
    // server's own holds it in the parent, which is the root only while no manager framed it.
    const bool synthetic = (event.response_type & 0x80) != 0;
    if (!shown || event.event != event.window || (!synthetic && shown->parent != d.screen->root))
        return;
    const XPlace reported{event.x, event.y};
    const auto asked = std::find(shown->asked.begin(), shown->asked.end(), reported);
    if (asked != shown->asked.end()) {
        shown->asked.erase(shown->asked.begin(), asked + 1);
        shown->at = reported;
        return;
    }
    const XPlace current{coordinate(shown->rect.left), coordinate(shown->rect.top)};
    // The place already held, or the one before a request the manager has yet to carry out.
    if (reported == current || (reported == shown->at && !shown->asked.empty()))
        return;
    shown->asked.clear();
    shown->at = reported;
    const long long width = static_cast<long long>(shown->rect.right) - shown->rect.left;
    const long long height = static_cast<long long>(shown->rect.bottom) - shown->rect.top;
    // Where the X window is now; a snap that puts the window elsewhere is followed by one
    // configure request when the windows are next followed.
    shown->rect = RECT{reported.x, reported.y, clampToLong(reported.x + width),
                       clampToLong(reported.y + height)};
    standin::moveFromOutside(window, reported.x, reported.y);
}

} // namespace detail

void follow() {
    DisplayState &d = display();
    if (!isOpen() || lost())
        return;
    const std::vector<HWND> live = standin::windows();
    for (auto it = d.windows.begin(); it != d.windows.end();) {
        if (std::find(live.begin(), live.end(), it->first) == live.end()) {
            releasePicture(it->second);
            xcb_destroy_window(d.connection, it->second.id);
            it = d.windows.erase(it);
        } else {
            ++it;
        }
    }
    for (HWND window : live) {
        const standin::WindowInfo info = standin::windowInfo(window);
        auto found = d.windows.find(window);
        if (found == d.windows.end())
            found = d.windows.emplace(window, makeWindow(info)).first;
        ShownWindow &shown = found->second;
        const RECT &r = info.rect;
        if (r.left != shown.rect.left || r.top != shown.rect.top || r.right != shown.rect.right ||
            r.bottom != shown.rect.bottom)
            place(shown, r);
        followStates(shown, info);
        followVisibility(shown, info.visible);
        if (shown.mapped && (shown.paints != info.paints || shown.exposed)) {
            present(window, shown);
            shown.paints = info.paints;
            shown.exposed = false;
        }
    }
    xcb_flush(d.connection);
}

} // namespace desktop
