// The screen and its monitors for the stand-in: the screen's size is the shell window's
// rectangle, and each RandR monitor, cut to the work area where the window manager publishes
// one (_NET_WORKAREA of the current desktop), is an area the plug-in's snapping snaps within.
// Without RandR monitors the whole screen is the one monitor. The three questions are asked
// together and answered after one fence, which a stop ends.
#include "display_state.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace desktop::detail {

namespace {

RECT intersect(const RECT &a, const RECT &b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.left < r.right && r.top < r.bottom ? r : a;
}

// The questions readMonitors asks, all sent before one fence.
struct Asked {
    bool randr = false;
    xcb_randr_get_monitors_cookie_t monitors{};
    xcb_get_property_cookie_t desktop{}, workarea{};
};

std::vector<RECT> randrMonitors(const Asked &asked) {
    DisplayState &d = display();
    std::vector<RECT> monitors;
    if (!asked.randr)
        return monitors;
    xcb_randr_get_monitors_reply_t *answer =
        xcb_randr_get_monitors_reply(d.connection, asked.monitors, nullptr);
    if (!answer)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(answer); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t *m = it.data;
        monitors.push_back(RECT{m->x, m->y, m->x + m->width, m->y + m->height});
    }
    std::free(answer);
    return monitors;
}

bool workArea(const Asked &asked, RECT &area) {
    DisplayState &d = display();
    if (!d.ewmhReady)
        return false;
    std::uint32_t current = 0;
    xcb_ewmh_get_current_desktop_reply(&d.ewmh, asked.desktop, &current, nullptr);
    xcb_ewmh_get_workarea_reply_t areas{};
    if (!xcb_ewmh_get_workarea_reply(&d.ewmh, asked.workarea, &areas, nullptr))
        return false;
    bool found = current < areas.workarea_len;
    if (found) {
        const xcb_ewmh_geometry_t &g = areas.workarea[current];
        area = RECT{LONG(g.x), LONG(g.y), LONG(g.x + g.width), LONG(g.y + g.height)};
        found = g.width > 0 && g.height > 0;
    }
    xcb_ewmh_get_workarea_reply_wipe(&areas);
    return found;
}

} // namespace

void readMonitors() {
    DisplayState &d = display();
    standin::setScreen(d.screen->width_in_pixels, d.screen->height_in_pixels);
    Asked asked;
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(d.connection, &xcb_randr_id);
    asked.randr = ext && ext->present;
    if (asked.randr)
        asked.monitors = xcb_randr_get_monitors(d.connection, d.screen->root, 1);
    if (d.ewmhReady) {
        asked.desktop = xcb_ewmh_get_current_desktop(&d.ewmh, 0);
        asked.workarea = xcb_ewmh_get_workarea(&d.ewmh, 0);
    }
    if (!fence()) {
        // A stop or a lost server: the areas stay as they were.
        if (asked.randr)
            xcb_discard_reply(d.connection, asked.monitors.sequence);
        if (d.ewmhReady) {
            xcb_discard_reply(d.connection, asked.desktop.sequence);
            xcb_discard_reply(d.connection, asked.workarea.sequence);
        }
        return;
    }
    std::vector<RECT> areas = randrMonitors(asked);
    if (areas.empty())
        areas.push_back(RECT{0, 0, d.screen->width_in_pixels, d.screen->height_in_pixels});
    RECT work{};
    if (workArea(asked, work)) {
        for (RECT &area : areas)
            area = intersect(area, work);
    }
    standin::setWorkAreas(areas);
}

} // namespace desktop::detail
