// Real input to the stand-in. A left press becomes the stand-in's press, whose move loop then
// pulls the pointer's moves from here until the release: X already holds the pointer for the
// window from the press to the release (the automatic grab), so the moves and the release
// come to this window wherever the pointer goes, and a release that came before the press is
// handled is still in the queue, where an explicit grab taken now would miss it. While the loop
// waits, what the moves changed is shown, the shell's timers that come due are delivered (the
// wait ends at the next one's due time), and events other than the pointer's are held for
// afterwards. Exposures are only noted, and each exposed window is asked for one paint when
// the queue runs dry, through the stand-in's own invalidation, which the plug-in's call log
// does not show: the view's repaint is no call of the plug-in's. A second press on the same window
// within the double-click time and rectangle of Windows' defaults (500 ms, 4 by 4 pixels) is a
// double click.
#include "desktop.h"

#include "display_state.h"
#include "standin/clock.h"
#include "standin/input.h"

#include <xcb/xcb_icccm.h>

#include "standin/screen.h"
#include "waiter/waiter.h"

#include <cstdlib>

namespace desktop::detail {

namespace {

constexpr xcb_timestamp_t DOUBLE_CLICK_MS = 500;
constexpr long long DOUBLE_CLICK_REACH = 2; // half of the 4-pixel rectangle

bool pairsWithLast(HWND window, const xcb_button_press_event_t &press) {
    const LastPress &last = display().lastPress;
    return last.valid && last.window == window && press.time - last.time <= DOUBLE_CLICK_MS &&
           std::llabs(press.root_x - last.x) <= DOUBLE_CLICK_REACH &&
           std::llabs(press.root_y - last.y) <= DOUBLE_CLICK_REACH;
}

// Only noted: a batch's exposures of a window are one repaint (repaintExposed).
void noteExpose(const xcb_expose_event_t &expose) {
    HWND window = nullptr;
    if (ShownWindow *shown = shownFor(expose.window, window))
        shown->exposed = true;
}

// The pointer during a press, until the button goes up, the connection breaks or a stop is
// requested (both taken as the release, so no loop outlives them).
standin::PointerEvent nextPointer(long long &x, long long &y) {
    DisplayState &d = display();
    for (;;) {
        xcb_generic_event_t *event = xcb_poll_for_event(d.connection);
        if (!event) {
            if (xcb_connection_has_error(d.connection) || waiter::stopRequested())
                return standin::PointerEvent{true, x, y};
            repaintExposed();
            standin::pump();
            follow();
            // Following may wait for answers, and events read meanwhile (the release among
            // them) stay in XCB's queue, where a sleep on the socket would not see them.
            event = xcb_poll_for_queued_event(d.connection);
        }
        if (!event) {
            const int untilDue = d.timers.untilDue ? d.timers.untilDue() : -1;
            if (waiter::waitOn(xcb_get_file_descriptor(d.connection), POLLIN,
                               waiter::Deadline::afterMs(untilDue)) == waiter::Woke::TimedOut &&
                d.timers.deliverDue)
                d.timers.deliverDue();
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_MOTION_NOTIFY) {
            const auto *motion = reinterpret_cast<xcb_motion_notify_event_t *>(event);
            x = motion->root_x;
            y = motion->root_y;
            std::free(event);
            return standin::PointerEvent{false, x, y};
        }
        if (type == XCB_BUTTON_RELEASE &&
            reinterpret_cast<xcb_button_release_event_t *>(event)->detail == 1) {
            const auto *release = reinterpret_cast<xcb_button_release_event_t *>(event);
            x = release->root_x;
            y = release->root_y;
            std::free(event);
            return standin::PointerEvent{true, x, y};
        }
        if (type == XCB_EXPOSE) {
            noteExpose(*reinterpret_cast<xcb_expose_event_t *>(event));
            std::free(event);
            continue;
        }
        // The places the drag asked for come back as it goes: taken now, so the requests
        // awaiting them stay few however long the drag.
        if (type == XCB_CONFIGURE_NOTIFY) {
            noteConfigure(*reinterpret_cast<xcb_configure_notify_event_t *>(event));
            std::free(event);
            continue;
        }
        d.held.push_back(event);
    }
}

void leftPress(const xcb_button_press_event_t &press) {
    DisplayState &d = display();
    HWND window = nullptr;
    if (!shownFor(press.event, window))
        return;
    const bool second = pairsWithLast(window, press);
    // A double click's second press pairs with nothing after it, as on Windows.
    d.lastPress = LastPress{window, press.time, press.root_x, press.root_y, !second};
    long long x = press.root_x, y = press.root_y;
    const standin::PointerFeed feed = [&x, &y] { return nextPointer(x, y); };
    standin::press(window, press.event_x, press.event_y, second, feed);
}

bool shellTakesClose() {
    const DisplayState &d = display();
    return d.closeHandler && d.closeHandler();
}

void clientMessage(const xcb_client_message_event_t &message) {
    DisplayState &d = display();
    HWND window = nullptr;
    if (message.type == d.ewmh.WM_PROTOCOLS && message.format == 32 &&
        message.data.data32[0] == d.deleteWindow && shownFor(message.window, window) &&
        !shellTakesClose())
        standin::closeRequest(window);
}

} // namespace

void repaintExposed() {
    for (auto &[window, shown] : display().windows) {
        if (shown.exposed)
            standin::invalidate(window);
    }
}

void handleEvent(xcb_generic_event_t *event) {
    DisplayState &d = display();
    HWND window = nullptr;
    switch (event->response_type & 0x7F) {
    case XCB_EXPOSE: noteExpose(*reinterpret_cast<xcb_expose_event_t *>(event)); break;
    case XCB_BUTTON_PRESS: {
        const auto &press = *reinterpret_cast<xcb_button_press_event_t *>(event);
        if (press.detail == 1)
            leftPress(press);
        else if (press.detail == 3 && shownFor(press.event, window))
            standin::rightClick(window, press.event_x, press.event_y);
        break;
    }
    case XCB_KEY_PRESS: {
        const auto &key = *reinterpret_cast<xcb_key_press_event_t *>(event);
        if (d.f4 && key.detail == d.f4 && (key.state & XCB_MOD_MASK_1) &&
            shownFor(key.event, window) && !shellTakesClose())
            standin::altF4(window);
        break;
    }
    case XCB_CLIENT_MESSAGE:
        clientMessage(*reinterpret_cast<xcb_client_message_event_t *>(event));
        break;
    case XCB_CONFIGURE_NOTIFY:
        noteConfigure(*reinterpret_cast<xcb_configure_notify_event_t *>(event));
        break;
    case XCB_REPARENT_NOTIFY:
        noteReparent(*reinterpret_cast<xcb_reparent_notify_event_t *>(event));
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto &property = *reinterpret_cast<xcb_property_notify_event_t *>(event);
        if (property.window == d.screen->root &&
            (property.atom == d.ewmh._NET_WORKAREA || property.atom == d.ewmh._NET_CURRENT_DESKTOP))
            readMonitors();
        break;
    }
    default: break; // errors of requests whose answers nobody waits for, and the rest
    }
}

} // namespace desktop::detail
