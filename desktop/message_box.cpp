// A message box as a small real window: the caption as its title, the text in lines of the
// server's "fixed" font, an OK button, and the text also in a property of its own
// (_VERDANTILE_MESSAGE, UTF-8) so tools and tests can read it. It is modal as a Windows box is:
// this call returns only when the box is closed (a click on OK, Enter, Escape, the window
// manager's close), the connection breaks or a stop is requested. Meanwhile events of the
// plug-in's windows are held for afterwards, as a drag holds them, and one other descriptor
// the caller names (its commands from outside) is served through the caller's callback.
#include "desktop.h"

#include "display_state.h"

#include "waiter/stop_request.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

namespace desktop {

using namespace detail;

namespace {

// Both the margin round the content and the gap between the text and the button, which is why
// makeBox counts it three times in the height.
constexpr int PAD = 12;
constexpr int BUTTON_W = 72, BUTTON_H = 24;
constexpr std::size_t WRAP = 64; // characters a line, as a box keeps its width modest
// Used directly as pixel values, with no colour allocation: open() accepts only a root visual
// whose red, green and blue masks match 0x00RRGGBB.
constexpr std::uint32_t FACE = 0xF0F0F0, INK = 0x000000, EDGE = 0x808080;

constexpr xcb_keysym_t KEY_RETURN = 0xFF0D, KEY_KP_ENTER = 0xFF8D, KEY_ESCAPE = 0xFF1B;

// Splits at newlines first, then folds each piece to at most WRAP characters. Empty text still
// gives one empty line, and a trailing newline gives an empty last line, so the result has at
// least one element.
std::vector<std::string> wrapped(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        while (line.size() > WRAP) {
            // The search starts at index WRAP itself, so a space just after 64 characters still
            // allows a full line. With spaces at 10 and 60 in a 70-character line, the cut is 60:
            // 60 characters go out, the space is dropped and 9 remain. A 100-character word has no
            // space to cut at and splits into 64 and 36. A space at index 0 counts as none, since
            // cutting there would emit an empty line.
            std::size_t cut = line.rfind(' ', WRAP);
            if (cut == std::string::npos || cut == 0)
                cut = WRAP;
            lines.push_back(line.substr(0, cut));
            // Drops just the one space the line was folded at; further spaces stay and indent the
            // next line. After a cut inside a word there is no space here, so no character is
            // lost.
            line.erase(0, cut + (line[cut] == ' ' ? 1 : 0));
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Waits for its own answer, one round trip a call. A failed request gives XCB_ATOM_NONE.
xcb_atom_t atomNamed(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *answer = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(answer);
    return atom;
}

// Asks for the map of this one keycode and takes its first keysym, the one without modifiers, so
// Shift or a lock does not change which key is seen. A failed request gives 0, which matches none
// of the keys that close the box.
xcb_keysym_t keysymOf(xcb_connection_t *c, xcb_keycode_t code) {
    xcb_get_keyboard_mapping_reply_t *map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
    xcb_keysym_t sym = 0;
    if (map && map->keysyms_per_keycode > 0)
        sym = xcb_get_keyboard_mapping_keysyms(map)[0];
    std::free(map);
    return sym;
}

struct Box {
    xcb_window_t id = 0;
    xcb_font_t font = 0;
    xcb_gcontext_t gc = 0;
    // These metrics stand when the font query in makeBox gets no answer, so the layout never works
    // with zeros.
    int charWidth = 6, ascent = 10, lineHeight = 13;
    int width = 0, height = 0;
    std::vector<std::string> lines;
    int buttonX = 0, buttonY = 0;
};

// Repaints the whole box from the stored layout, so it can run for any exposure without knowing
// which part was uncovered. The fills and the text share one graphics context, and each sets the
// colours it needs before drawing.
void draw(const Box &box) {
    xcb_connection_t *c = display().connection;
    auto fill = [&](std::uint32_t colour, xcb_rectangle_t rect) {
        xcb_change_gc(c, box.gc, XCB_GC_FOREGROUND, &colour);
        xcb_poly_fill_rectangle(c, box.id, box.gc, 1, &rect);
    };
    auto text = [&](int x, int y, const std::string &line) {
        const std::uint32_t colours[] = {INK, FACE};
        xcb_change_gc(c, box.gc, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND, colours);
        // The request carries its length in one byte, hence the bound of 255; lines from wrapped()
        // stay well below it. The y given is the baseline, not the top, so callers add the ascent.
        // The background colour is painted behind the glyphs.
        xcb_image_text_8(c, std::uint8_t(std::min<std::size_t>(line.size(), 255)), box.id, box.gc,
                         std::int16_t(x), std::int16_t(y), line.data());
    };
    fill(FACE, {0, 0, std::uint16_t(box.width), std::uint16_t(box.height)});
    for (std::size_t i = 0; i < box.lines.size(); ++i)
        text(PAD, PAD + box.ascent + int(i) * box.lineHeight, box.lines[i]);
    // The border is a full EDGE rectangle with a FACE one laid over it, one pixel smaller on each
    // side, so the order of the two fills matters.
    fill(EDGE, {std::int16_t(box.buttonX), std::int16_t(box.buttonY), BUTTON_W, BUTTON_H});
    fill(FACE, {std::int16_t(box.buttonX + 1), std::int16_t(box.buttonY + 1), BUTTON_W - 2,
                BUTTON_H - 2});
    text(box.buttonX + (BUTTON_W - 2 * box.charWidth) / 2,
         box.buttonY + (BUTTON_H + box.ascent) / 2 - 1, "OK");
    // Polling for events does not send buffered requests, so without this the picture could wait
    // while the loop sleeps.
    xcb_flush(c);
}

Box makeBox(const std::string &caption, const std::string &text) {
    DisplayState &d = display();
    xcb_connection_t *c = d.connection;
    Box box;
    box.lines = wrapped(text);
    box.font = xcb_generate_id(c);
    xcb_open_font(c, box.font, 5, "fixed");
    if (xcb_query_font_reply_t *font =
            xcb_query_font_reply(c, xcb_query_font(c, box.font), nullptr)) {
        box.charWidth = std::max<int>(1, font->max_bounds.character_width);
        box.ascent = font->font_ascent;
        box.lineHeight = font->font_ascent + font->font_descent;
        std::free(font);
    }
    std::size_t longest = 0;
    for (const std::string &line : box.lines)
        longest = std::max(longest, line.size());
    // With the default metrics, two lines of at most 20 characters give a width of 20 * 6 + 24 =
    // 144 and a height of 2 * 13 + 36 + 24 = 86. The button then starts at x 36, y 50, which is 12
    // below the end of the text at 38. Short text still leaves room for the button and its
    // margins, 96 pixels.
    box.width = std::max(int(longest) * box.charWidth + 2 * PAD, BUTTON_W + 2 * PAD);
    box.height = int(box.lines.size()) * box.lineHeight + 3 * PAD + BUTTON_H;
    box.buttonX = (box.width - BUTTON_W) / 2;
    box.buttonY = box.height - PAD - BUTTON_H;
    box.id = xcb_generate_id(c);
    // Values must follow the order of the mask bits, background before event mask. The structure
    // events bring the MapNotify on which closes() takes the focus.
    const std::uint32_t values[] = {FACE, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                              XCB_EVENT_MASK_KEY_PRESS |
                                              XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    const int x = (d.screen->width_in_pixels - box.width) / 2;
    const int y = (d.screen->height_in_pixels - box.height) / 2;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, box.id, d.screen->root, std::int16_t(x),
                      std::int16_t(y), std::uint16_t(box.width), std::uint16_t(box.height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, d.screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    box.gc = xcb_generate_id(c);
    const std::uint32_t gcValues[] = {INK, FACE, box.font};
    xcb_create_gc(c, box.gc, box.id, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gcValues);
    xcb_icccm_set_wm_name(c, box.id, XCB_ATOM_STRING, 8, std::uint32_t(caption.size()),
                          caption.data());
    // The property holds two strings, instance then class, each ended by a null; sizeof counts the
    // literal's final one too.
    const char wmClass[] = "verdantile-message\0VerdantileMessage";
    xcb_icccm_set_wm_class(c, box.id, sizeof wmClass, wmClass);
    xcb_atom_t protocols[] = {d.deleteWindow};
    xcb_icccm_set_wm_protocols(c, box.id, d.ewmh.WM_PROTOCOLS, 1, protocols);
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 1, x, y);
    // Equal minimum and maximum ask the window manager to keep the size fixed, as the layout is
    // computed once and not redone on a resize.
    xcb_icccm_size_hints_set_min_size(&hints, box.width, box.height);
    xcb_icccm_size_hints_set_max_size(&hints, box.width, box.height);
    xcb_icccm_set_wm_normal_hints(c, box.id, &hints);
    // This and the hints below are set before the window is mapped, so a window manager finds them
    // when it first handles the window.
    const xcb_atom_t message = atomNamed(c, "_VERDANTILE_MESSAGE");
    if (d.ewmhReady) {
        xcb_ewmh_set_wm_name(&d.ewmh, box.id, std::uint32_t(caption.size()), caption.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, box.id, message, d.ewmh.UTF8_STRING, 8,
                            std::uint32_t(text.size()), text.data());
        xcb_atom_t type[] = {d.ewmh._NET_WM_WINDOW_TYPE_DIALOG};
        xcb_ewmh_set_wm_window_type(&d.ewmh, box.id, 1, type);
        xcb_atom_t states[] = {d.ewmh._NET_WM_STATE_ABOVE};
        xcb_ewmh_set_wm_state(&d.ewmh, box.id, 1, states);
    } else {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, box.id, message, XCB_ATOM_STRING, 8,
                            std::uint32_t(text.size()), text.data());
    }
    xcb_map_window(c, box.id);
    xcb_flush(c);
    return box;
}

// True when the event closes the box; events of other windows are held for afterwards.
bool closes(const Box &box, xcb_generic_event_t *event, bool &keep) {
    // A case that returns has dealt with the box's own event, and the caller frees it. A case that
    // breaks reaches the end, where keep hands the event to the held queue. The mask below removes
    // the bit that marks events sent by another client, such as the window manager's close
    // message.
    DisplayState &d = display();
    keep = false;
    switch (event->response_type & 0x7F) {
    case XCB_EXPOSE:
        if (reinterpret_cast<xcb_expose_event_t *>(event)->window != box.id)
            break;
        // The count tells how many exposures of the series still follow, so a series is drawn
        // once, at its last.
        if (reinterpret_cast<xcb_expose_event_t *>(event)->count == 0)
            draw(box);
        return false;
    // Focus can be given only to a viewable window, so it waits for this event instead of
    // following the map request.
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<xcb_map_notify_event_t *>(event)->window != box.id)
            break;
        // Set to the foreground, as the plug-in's boxes ask: keys go to it at once.
        xcb_set_input_focus(d.connection, XCB_INPUT_FOCUS_PARENT, box.id, XCB_CURRENT_TIME);
        xcb_flush(d.connection);
        return false;
    case XCB_BUTTON_PRESS: {
        const auto *press = reinterpret_cast<xcb_button_press_event_t *>(event);
        if (press->event != box.id)
            break;
        // The left and top edges belong to the button, the right and bottom ones do not: with
        // buttonX 36, x from 36 to 107 hits.
        return press->detail == 1 && press->event_x >= box.buttonX &&
               press->event_x < box.buttonX + BUTTON_W && press->event_y >= box.buttonY &&
               press->event_y < box.buttonY + BUTTON_H;
    }
    case XCB_KEY_PRESS: {
        const auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (key->event != box.id)
            break;
        const xcb_keysym_t sym = keysymOf(d.connection, key->detail);
        return sym == KEY_RETURN || sym == KEY_KP_ENTER || sym == KEY_ESCAPE;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
        if (message->window != box.id)
            break;
        return message->type == d.ewmh.WM_PROTOCOLS && message->data.data32[0] == d.deleteWindow;
    }
    case XCB_UNMAP_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        // One cast serves all three types because their window field lies at the same offset. The
        // box's own are dropped; those of other windows must be held, since handleEvent follows
        // places and parents from them.
        if (reinterpret_cast<xcb_configure_notify_event_t *>(event)->window == box.id)
            return false;
        break;
    default: break;
    }
    keep = true;
    return false;
}

} // namespace

bool messageBox(const std::string &caption, const std::string &text, int otherFd,
                const std::function<void()> &onOther) {
    DisplayState &d = display();
    if (!isOpen() || lost())
        return false;
    const Box box = makeBox(caption, text);
    bool done = false;
    while (!done && !xcb_connection_has_error(d.connection) && !waiter::stopRequested()) {
        // Polled until empty before each sleep: events read while closes() waited for a reply sit
        // in XCB's queue, where the socket would not show them as readable.
        xcb_generic_event_t *event = xcb_poll_for_event(d.connection);
        if (!event) {
            pollfd watched[2] = {{xcb_get_file_descriptor(d.connection), POLLIN, 0},
                                 {otherFd, POLLIN, 0}};
            // A stop request comes as a signal, which ends the sleep (the handlers do not
            // restart calls); a tenth of a second bounds the case of one coming just before it.
            if (poll(watched, otherFd >= 0 ? 2 : 1, 100) > 0 && otherFd >= 0 &&
                watched[1].revents && onOther)
                onOther();
            continue;
        }
        bool keep = false;
        done = closes(box, event, keep);
        // Appended in order of arrival, and handleEvents takes held events before new ones, so
        // their order is kept.
        if (keep)
            d.held.push_back(event);
        else
            std::free(event);
    }
    // Reached after a broken connection too, where libxcb ignores these requests.
    xcb_free_gc(d.connection, box.gc);
    xcb_close_font(d.connection, box.font);
    xcb_destroy_window(d.connection, box.id);
    xcb_flush(d.connection);
    // Still false when the loop ended by a stop or a broken connection rather than by a closing
    // event.
    return done;
}

} // namespace desktop
