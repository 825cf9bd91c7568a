// The nine style records and the gradient painter. A fill is computed over the whole rectangle
// asked for, then only its part on the surface is written, so a rectangle partly or wholly off
// the surface, or inverted, paints what it covers and nothing else.
#include "call_log.h"
#include "host/platform.h"
#include "state.h"

#include <algorithm>

namespace standin::detail {

namespace {

// clang-format off
constexpr StyleItem defaultTheme[9] = {
    //  index  name                    fill              color     colorTo   borderColor
    /*  1      toolbar                */ {StyleItem::Solid, 0x1E2A38, 0x34495E, 0x8395A7},
    /*  2      toolbar.button         */ {StyleItem::Solid, 0x2E4053, 0x5D6D7E, 0x17202A},
    /*  3      toolbar.button.pressed */ {StyleItem::Solid, 0x154360, 0x2874A6, 0x0B2231},
    /*  4      toolbar.label          */ {StyleItem::Solid, 0x4A235A, 0x7D3C98, 0x24112D},
    /*  5      toolbar.windowlabel    */ {StyleItem::Solid, 0x7E5109, 0xB9770E, 0x3F2804},
    /*  6      toolbar.clock          */ {StyleItem::Solid, 0x641E16, 0xA93226, 0x320F0B},
    /*  7      menu.title             */ {StyleItem::Solid, 0x58D68D, 0x1D8348, 0x145A32},
    /*  8      menu.frame             */ {StyleItem::Solid, 0xD5D8DC, 0x909497, 0x626567},
    /*  9      menu.hilite            */ {StyleItem::Solid, 0xF4D03F, 0xB7950B, 0x7D6608},
};
// clang-format on

struct Span {
    long long begin, end; // end exclusive, already clipped
};

Span clip(long long begin, long long end, int limit) {
    return Span{std::max(begin, 0LL), std::min(end, static_cast<long long>(limit))};
}

std::uint32_t blend(std::uint32_t from, std::uint32_t to, long long step, long long steps) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        long long a = (from >> shift) & 0xFF;
        long long b = (to >> shift) & 0xFF;
        long long channel = steps > 0 ? a + (b - a) * step / steps : a;
        result |= std::uint32_t(channel) << shift;
    }
    return result;
}

void fill(Window &window, const RECT &rect, const StyleItem &style) {
    Span xs = clip(rect.left, rect.right, window.surfaceWidth);
    Span ys = clip(rect.top, rect.bottom, window.surfaceHeight);
    long long lastColumn = static_cast<long long>(rect.right) - rect.left - 1;
    long long lastRow = static_cast<long long>(rect.bottom) - rect.top - 1;
    for (long long y = ys.begin; y < ys.end; ++y) {
        for (long long x = xs.begin; x < xs.end; ++x) {
            std::uint32_t colour = style.color;
            if (style.fill == StyleItem::Horizontal)
                colour = blend(style.color, style.colorTo, x - rect.left, lastColumn);
            else if (style.fill == StyleItem::Vertical)
                colour = blend(style.color, style.colorTo, y - rect.top, lastRow);
            window.pixels[std::size_t(y) * std::size_t(window.surfaceWidth) + std::size_t(x)] =
                colour & 0xFFFFFF;
        }
    }
}

void frame(Window &window, const RECT &rect, std::uint32_t colour) {
    auto paint = [&](long long left, long long top, long long right, long long bottom) {
        Span xs = clip(left, right, window.surfaceWidth);
        Span ys = clip(top, bottom, window.surfaceHeight);
        for (long long y = ys.begin; y < ys.end; ++y) {
            for (long long x = xs.begin; x < xs.end; ++x)
                window.pixels[std::size_t(y) * std::size_t(window.surfaceWidth) + std::size_t(x)] =
                    colour & 0xFFFFFF;
        }
    };
    long long left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    paint(left, top, right, top + 1);
    paint(left, bottom - 1, right, bottom);
    paint(left, top, left + 1, bottom);
    paint(right - 1, top, right, bottom);
}

} // namespace

void resetStyles() {
    std::copy(std::begin(defaultTheme), std::end(defaultTheme), state().styles.begin());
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
        logCall("MakeStyleGradient", dc, static_cast<const RECT *>(rect),
                static_cast<const StyleItem *>(style), border);
        Window *window = findWindow(windowOfDc(dc));
        if (!window || !rect || !style)
            return;
        if (rect->left >= rect->right || rect->top >= rect->bottom)
            return;
        fill(*window, *rect, *style);
        if (border)
            frame(*window, *rect, style->borderColor);
    });
}
