// The test's own connection to the display the desktop stage starts, retried while the server
// turns connections away; replies are freed by a small owner, and real input goes through
// xdotool.
#include "x_display.h"

#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Takes over one malloc'd XCB reply and frees it at scope end, so a reply must be handed to a
// single Freed. A null reply (request failed or connection lost) is fine to hold, but must be
// tested with the bool conversion before `->` is used.
template <typename T> struct Freed {
    T *p;
    explicit Freed(T *raw) : p(raw) {}
    ~Freed() { std::free(p); }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

} // namespace

// The other methods use connection_ unchecked, so callers must ask connected() first.
XDisplay::XDisplay() {
    int screen = 0;
    // Xvfb turns away a connection now and then when they come in quick succession.
    for (int attempt = 0; attempt < 50; ++attempt) {
        connection_ = xcb_connect(nullptr, &screen);
        // xcb_connect returns an object even when it fails, so failure shows only here, and that
        // object still has to be released with xcb_disconnect. Fifty attempts with 20 ms between
        // them give the server about a second.
        if (!xcb_connection_has_error(connection_))
            break;
        xcb_disconnect(connection_);
        // Null after the last failed attempt is what connected() and the destructor go by.
        connection_ = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!connection_)
        return;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    root_ = roots.data->root;
}

XDisplay::~XDisplay() {
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_atom_t XDisplay::atom(const std::string &name) {
    Freed<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::uint16_t(name.size()), name.c_str()),
        nullptr));
    // The request creates a name the server doesn't know yet, so 0 means that the request failed,
    // not that the atom is new.
    return reply ? reply->atom : 0;
}

std::string XDisplay::atomName(xcb_atom_t atom) {
    Freed<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
    if (!reply)
        return "";
    // The name in the reply has no terminating null, so its length must come from the reply.
    return std::string(xcb_get_atom_name_name(reply.p),
                       std::size_t(xcb_get_atom_name_name_length(reply.p)));
}

// Walks the window tree from the root with an explicit stack. The server lists children bottom to
// top and the last one pushed is taken first, so among matching siblings the topmost wins. A
// window destroyed during the walk gives null replies and is passed over.
xcb_window_t XDisplay::findByClass(const std::string &className) {
    std::vector<xcb_window_t> pending{root_};
    while (!pending.empty()) {
        xcb_window_t window = pending.back();
        pending.pop_back();
        xcb_icccm_get_wm_class_reply_t wmClass{};
        if (xcb_icccm_get_wm_class_reply(connection_, xcb_icccm_get_wm_class(connection_, window),
                                         &wmClass, nullptr)) {
            const bool match = wmClass.class_name && className == wmClass.class_name;
            // class_name points into the reply, so the comparison has to be finished before the
            // wipe.
            xcb_icccm_get_wm_class_reply_wipe(&wmClass);
            if (match)
                return window;
        }
        Freed<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            continue;
        const xcb_window_t *children = xcb_query_tree_children(tree.p);
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree.p));
    }
    return 0;
}

// Returns an untouched Picture on failure, which includes a window that isn't viewable, since the
// server refuses its image.
Picture XDisplay::picture(xcb_window_t window) {
    Picture picture;
    const Place at = place(window);
    if (at.width <= 0)
        return picture;
    Freed<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, std::uint16_t(at.width),
                      std::uint16_t(at.height), 0xFFFFFFFF),
        nullptr));
    // Four bytes a pixel are required before the copy: a 72 x 72 window needs 20736. A display
    // with smaller pixels ends here instead of being read past its data.
    if (!image || xcb_get_image_data_length(image.p) < at.width * at.height * 4)
        return picture;
    picture.width = at.width;
    picture.height = at.height;
    picture.pixels.resize(std::size_t(at.width) * std::size_t(at.height));
    std::memcpy(picture.pixels.data(), xcb_get_image_data(image.p), picture.pixels.size() * 4);
    // The top byte is padding or alpha; clearing it lets pixels be compared with plain 0xRRGGBB
    // colours.
    for (std::uint32_t &pixel : picture.pixels)
        pixel &= 0x00FFFFFF;
    return picture;
}

XDisplay::Place XDisplay::place(xcb_window_t window) {
    Freed<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // Geometry is relative to the parent, which may be a window manager's frame, so the position
    // comes from translating the window's own (0, 0) to the root.
    Freed<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !origin)
        return Place{0, 0, 0, 0};
    // X windows are never zero wide, so the width 0 returned above can only mean failure;
    // picture() relies on that.
    return Place{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

std::uint16_t XDisplay::buttonsHeld() {
    Freed<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    // The low byte holds modifiers such as Shift: with Shift and the left button down, 0x0101
    // becomes 0x0100.
    return pointer ? std::uint16_t(pointer->mask & 0xFF00) : 0;
}

bool XDisplay::viewable(xcb_window_t window) {
    Freed<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped; a mapped window inside an
    // unmapped frame counts as false.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<std::string> XDisplay::atoms(xcb_window_t window, const std::string &property) {
    std::vector<std::string> names;
    Freed<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ATOM, 0, 64),
        nullptr));
    // A missing property comes back with format 0, so it gives an empty list as a failed request
    // does.
    if (!reply || reply->format != 32)
        return names;
    const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.p));
    // The length is in bytes and an atom takes four, so 12 bytes are 3 atoms. The request asks for
    // at most 64, and each name costs another round trip.
    for (int i = 0; i < xcb_get_property_value_length(reply.p) / 4; ++i)
        names.push_back(atomName(values[i]));
    return names;
}

std::string XDisplay::text(xcb_window_t window, const std::string &property) {
    Freed<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ANY, 0, 1 << 16),
        nullptr));
    // The request's limit counts four-byte units, so up to 262144 bytes are returned. Nulls inside
    // the value are kept.
    if (!reply || reply->format != 8)
        return "";
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.p)),
                       std::size_t(xcb_get_property_value_length(reply.p)));
}

std::vector<std::uint32_t> XDisplay::cardinals(xcb_window_t window, const std::string &property) {
    Freed<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_ATOM_ANY, 0, 64),
        nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.p));
    return {values, values + xcb_get_property_value_length(reply.p) / 4};
}

// The window is never destroyed here; it goes when the connection closes. A window manager may map
// it later than this returns, so wait for viewable() where that matters.
xcb_window_t XDisplay::openNormalWindow(int x, int y, int width, int height) {
    xcb_window_t window = xcb_generate_id(connection_);
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, std::int16_t(x),
                      std::int16_t(y), std::uint16_t(width), std::uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, roots.data->root_visual, 0, nullptr);
    const char wmClass[] = "other\0Other";
    // WM_CLASS is two null-terminated strings, instance then class. sizeof counts both
    // terminators, 12 bytes in all, where strlen would stop at 5; findByClass("Other") matches the
    // second.
    xcb_icccm_set_wm_class(connection_, window, sizeof wmClass, wmClass);
    xcb_map_window(connection_, window);
    flush();
    return window;
}

// The server handles one client's requests in order, so a reply to this harmless question proves
// that the earlier ones were carried out. xcb_flush would only send them.
void XDisplay::flush() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// A shell splits the arguments, so quoting follows its rules. The call blocks until xdotool exits,
// and a missing xdotool also gives false.
bool xdotool(const std::string &arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Checked before the deadline, so the condition runs at least once even with a zero limit,
        // and once more after the sleep that crosses it.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void XDisplay::sendExposures(xcb_window_t window, int count) {
    xcb_expose_event_t expose{};
    expose.response_type = XCB_EXPOSE;
    expose.window = window;
    expose.width = 1;
    expose.height = 1;
    expose.count = 0;
    for (int i = 0; i < count; ++i)
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_EXPOSURE,
                       reinterpret_cast<const char *>(&expose));
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Nothing is reserved: the number counts as taken only once a socket or lock file exists.
int freeDisplayNumber(int first) {
    for (int number = first;; ++number) {
        const std::string n = std::to_string(number);
        if (access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0 &&
            access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0)
            return number;
    }
}

SilentDisplay::SilentDisplay() {
    mkdir("/tmp/.X11-unix", 01777);
    // The process id spreads parallel runs over 400 to 499 as starting points: 12345 starts at
    // 445.
    const int number = freeDisplayNumber(400 + getpid() % 100);
    name_ = ":" + std::to_string(number);
    path_ = "/tmp/.X11-unix/X" + std::to_string(number);
    // Close-on-exec keeps programs the test starts from inheriting the socket and holding it open.
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(fd_, 16) != 0)
        throw std::runtime_error("cannot make the silent display " + path_);
}

SilentDisplay::~SilentDisplay() {
    close(fd_);
    // Closing leaves the socket file behind, and freeDisplayNumber() would go on treating the
    // number as taken.
    unlink(path_.c_str());
}
