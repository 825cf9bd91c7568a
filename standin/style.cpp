// The nine style records and MakeStyleGradient over them. The stand-in's styles are solid, one
// colour and a frame on request: the plug-in passes records on unread, so what it relies on is
// which record paints where. Only the part of a rectangle on the surface is written, so one
// partly or wholly off the surface paints what it covers, and an inverted one nothing.
#include "call_log.h"
#include "hostkit/theme.h"
#include "state.h"

#include <algorithm>

namespace standin::detail {

namespace {

struct Span {
    int begin, end; // end exclusive, clipped to [0, limit]
};

Span clip(LONG begin, LONG end, int limit) {
    return Span{std::clamp<int>(begin, 0, limit), std::clamp<int>(end, 0, limit)};
}

void fill(Window &window, const RECT &rect, std::uint32_t colour) {
    Surface &surface = window.surface;
    const Span xs = clip(rect.left, rect.right, surface.width);
    const Span ys = clip(rect.top, rect.bottom, surface.height);
    if (xs.begin >= xs.end)
        return;
    const std::size_t width = std::size_t(surface.width);
    for (int y = ys.begin; y < ys.end; ++y)
        std::fill_n(surface.pixels.data() + std::size_t(y) * width + std::size_t(xs.begin),
                    xs.end - xs.begin, colour & 0xFFFFFF);
}

void frame(Window &window, const RECT &rect, std::uint32_t colour) {
    const LONG left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    // The rectangle is not empty, so each edge is inside the LONG range.
    fill(window, RECT{left, top, right, top + 1}, colour);
    fill(window, RECT{left, bottom - 1, right, bottom}, colour);
    fill(window, RECT{left, top, left + 1, bottom}, colour);
    fill(window, RECT{right - 1, top, right, bottom}, colour);
}

} // namespace

void resetStyles() {
    for (int i = 0; i < hostkit::THEME_STYLES; ++i)
        state().styles[std::size_t(i)] =
            StyleItem{hostkit::THEME[i].color, hostkit::THEME[i].borderColor};
}

} // namespace standin::detail

using namespace standin::detail;

void *GetSettingPtr(int styleIndex) {
    return guarded<void *>(nullptr, [&]() -> void * {
        logCall("GetSettingPtr", styleIndex);
        // Other indices name settings of the shell's that the stand-in does not have.
        if (styleIndex < 1 || styleIndex > 9)
            return nullptr;
        return &state().styles[std::size_t(styleIndex - 1)];
    });
}

void MakeStyleGradient(HDC dc, RECT *rect, StyleItem *style, bool border) {
    guardedVoid([&] {
        if (const volatile std::sig_atomic_t *skip = state().skipGradients; skip && *skip)
            return;
        logCall("MakeStyleGradient", dc, static_cast<const RECT *>(rect),
                static_cast<const StyleItem *>(style), border);
        Window *window = windowOfDc(dc);
        if (!window || !rect || !style)
            return;
        if (rect->left >= rect->right || rect->top >= rect->bottom)
            return;
        fill(*window, *rect, style->color);
        if (border)
            frame(*window, *rect, style->borderColor);
    });
}
