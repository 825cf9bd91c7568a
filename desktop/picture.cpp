// Sending a window's pixels to the server. The stand-in's surface is 0x00RRGGBB words, which a
// 24-bit TrueColor screen of 32 bits a pixel takes unchanged (connection.cpp checks that).
// Where the server offers shared memory the words are copied into a segment it reads from, so
// nothing crosses the socket but the request; then one round trip (a fence, which a stop
// ends) waits until the server has read it, before the segment can be written again. Elsewhere the
// picture goes as PutImage requests in bands of whole rows, each within the server's request size.
#include "display_state.h"
#include "standin/screen.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace desktop::detail {

namespace {

bool attachShared(SharedPicture &shared, std::size_t pixels) {
    DisplayState &d = display();
    const int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t segment = xcb_generate_id(d.connection);
    const xcb_void_cookie_t attach = xcb_shm_attach_checked(d.connection, segment, id, 0);
    // After the fence the check's answer is in and xcb_request_check does not wait.
    const bool answered = fence();
    xcb_generic_error_t *error = answered ? xcb_request_check(d.connection, attach) : nullptr;
    if (!answered)
        xcb_discard_reply(d.connection, attach.sequence);
    // Marked for removal at once: it goes when both sides have let go, even after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (!answered) {
        shmdt(memory);
        return false; // a stop or a lost server: no picture now
    }
    if (error) {
        std::free(error);
        shmdt(memory);
        d.shm = false; // a remote server, most likely: plain images from now on
        return false;
    }
    shared = SharedPicture{segment, id, static_cast<std::uint32_t *>(memory), pixels};
    return true;
}

void putShared(const ShownWindow &shown, const standin::Surface &surface) {
    DisplayState &d = display();
    std::memcpy(shown.shared.pixels, surface.pixels.data(), surface.pixels.size() * 4);
    xcb_shm_put_image(d.connection, shown.id, d.gc, std::uint16_t(surface.width),
                      std::uint16_t(surface.height), 0, 0, std::uint16_t(surface.width),
                      std::uint16_t(surface.height), 0, 0, 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      shown.shared.segment, 0);
    fence(); // the server has read the segment once this returns (or the run is stopping)
}

void putPlain(const ShownWindow &shown, const standin::Surface &surface) {
    DisplayState &d = display();
    const std::size_t rowBytes = std::size_t(surface.width) * 4;
    // The request's own header takes 24 bytes of the limit.
    const std::size_t room = d.maxRequestBytes > 64 ? d.maxRequestBytes - 64 : 0;
    const int rowsPerBand =
        int(std::max<std::size_t>(1, room / std::max<std::size_t>(rowBytes, 1)));
    for (int top = 0; top < surface.height; top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, surface.height - top);
        xcb_put_image(d.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, shown.id, d.gc,
                      std::uint16_t(surface.width), std::uint16_t(rows), 0, std::int16_t(top), 0,
                      24, std::uint32_t(rowBytes * std::size_t(rows)),
                      reinterpret_cast<const std::uint8_t *>(surface.pixels.data() +
                                                             std::size_t(top) * surface.width));
    }
}

} // namespace

void present(HWND window, ShownWindow &shown) {
    DisplayState &d = display();
    const standin::Surface &surface = standin::surface(window);
    // X sizes are 16-bit; the stand-in draws nothing for a surface it did not allocate.
    if (surface.width <= 0 || surface.height <= 0 || surface.width > 32767 ||
        surface.height > 32767)
        return;
    const std::size_t pixels = surface.pixels.size();
    if (d.shm && shown.shared.capacity < pixels) {
        releasePicture(shown);
        attachShared(shown.shared, pixels);
    }
    if (d.shm && shown.shared.pixels)
        putShared(shown, surface);
    else
        putPlain(shown, surface);
}

void releasePicture(ShownWindow &shown) {
    DisplayState &d = display();
    if (!shown.shared.pixels)
        return;
    if (d.connection && !xcb_connection_has_error(d.connection))
        xcb_shm_detach(d.connection, shown.shared.segment);
    shmdt(shown.shared.pixels);
    shown.shared = SharedPicture{};
}

} // namespace desktop::detail
