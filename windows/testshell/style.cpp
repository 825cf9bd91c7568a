// The nine style records and the gradient painter, drawn with GDI onto the device context the
// plug-in paints, so the colours can be read back from the window. The theme and the blend are
// the Linux shell's, so both hosts paint the same pixels.
#include "style.h"
#include "shell_exports.h"

namespace {

//  index  name                     fill                 color     colorTo   borderColor
StyleItem theme[9] = {
    /* 1 toolbar */ {StyleItem::Solid, 0x1E2A38, 0x34495E, 0x8395A7},
    /* 2 toolbar.button */ {StyleItem::Solid, 0x2E4053, 0x5D6D7E, 0x17202A},
    /* 3 toolbar.button.pressed */ {StyleItem::Solid, 0x154360, 0x2874A6, 0x0B2231},
    /* 4 toolbar.label */ {StyleItem::Solid, 0x4A235A, 0x7D3C98, 0x24112D},
    /* 5 toolbar.windowlabel */ {StyleItem::Solid, 0x7E5109, 0xB9770E, 0x3F2804},
    /* 6 toolbar.clock */ {StyleItem::Solid, 0x641E16, 0xA93226, 0x320F0B},
    /* 7 menu.title */ {StyleItem::Solid, 0x58D68D, 0x1D8348, 0x145A32},
    /* 8 menu.frame */ {StyleItem::Solid, 0xD5D8DC, 0x909497, 0x626567},
    /* 9 menu.hilite */ {StyleItem::Solid, 0xF4D03F, 0xB7950B, 0x7D6608},
};

COLORREF colorRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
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

void fillRect(HDC dc, LONG left, LONG top, LONG right, LONG bottom, std::uint32_t rgb) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colorRef(rgb));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void fill(HDC dc, const RECT &rect, const StyleItem &style) {
    if (style.fill == StyleItem::Horizontal) {
        long long last = static_cast<long long>(rect.right) - rect.left - 1;
        for (LONG x = rect.left; x < rect.right; ++x)
            fillRect(dc, x, rect.top, x + 1, rect.bottom,
                     blend(style.color, style.colorTo, x - rect.left, last));
    } else if (style.fill == StyleItem::Vertical) {
        long long last = static_cast<long long>(rect.bottom) - rect.top - 1;
        for (LONG y = rect.top; y < rect.bottom; ++y)
            fillRect(dc, rect.left, y, rect.right, y + 1,
                     blend(style.color, style.colorTo, y - rect.top, last));
    } else {
        fillRect(dc, rect.left, rect.top, rect.right, rect.bottom, style.color);
    }
}

void frame(HDC dc, const RECT &rect, std::uint32_t rgb) {
    fillRect(dc, rect.left, rect.top, rect.right, rect.top + 1, rgb);
    fillRect(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, rgb);
    fillRect(dc, rect.left, rect.top, rect.left + 1, rect.bottom, rgb);
    fillRect(dc, rect.right - 1, rect.top, rect.right, rect.bottom, rgb);
}

} // namespace

void *GetSettingPtr(int styleIndex) {
    // Other indices name settings of the shell's that this one does not have.
    if (styleIndex < 1 || styleIndex > 9)
        return nullptr;
    return &theme[styleIndex - 1];
}

void MakeStyleGradient(HDC dc, RECT *rect, StyleItem *style, bool border) {
    if (!dc || !rect || !style || rect->left >= rect->right || rect->top >= rect->bottom)
        return;
    fill(dc, *rect, *style);
    if (border)
        frame(dc, *rect, style->borderColor);
}
