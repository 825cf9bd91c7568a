// The nine style records and the gradient painter, drawn with GDI onto the device context the
// plug-in paints, so the colours can be read back from the window. The theme and the blend are
// the Linux shell's, so both hosts paint the same pixels.
#include "style.h"
#include "shell_exports.h"

#include "hostkit/theme.h"

#include <array>

namespace {

std::array<StyleItem, hostkit::THEME_STYLES> solidTheme() {
    std::array<StyleItem, hostkit::THEME_STYLES> styles{};
    for (int i = 0; i < hostkit::THEME_STYLES; ++i)
        styles[std::size_t(i)] =
            StyleItem{StyleItem::Solid, hostkit::THEME[i].color, hostkit::THEME[i].colorTo,
                      hostkit::THEME[i].borderColor};
    return styles;
}

std::array<StyleItem, hostkit::THEME_STYLES> theme = solidTheme();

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
    if (styleIndex < 1 || styleIndex > hostkit::THEME_STYLES)
        return nullptr;
    return &theme[std::size_t(styleIndex - 1)];
}

void MakeStyleGradient(HDC dc, RECT *rect, StyleItem *style, bool border) {
    if (!dc || !rect || !style || rect->left >= rect->right || rect->top >= rect->bottom)
        return;
    fill(dc, *rect, *style);
    if (border)
        frame(dc, *rect, style->borderColor);
}
