// The nine style records' colours both shells hand the plug-in (GetSettingPtr 1 to 9), so
// both hosts paint the same pixels. Each shell keeps its own record around these colours.
#pragma once

#include <cstdint>

namespace hostkit {

struct ThemeColours {
    const char *name;
    std::uint32_t color;       // 0x00RRGGBB
    std::uint32_t colorTo;     // 0x00RRGGBB, the far end of a gradient
    std::uint32_t borderColor; // 0x00RRGGBB, the 1-pixel frame drawn on request
};

constexpr int THEME_STYLES = 9;

// clang-format off
constexpr ThemeColours THEME[THEME_STYLES] = {
    // name                      color     colorTo   borderColor
    {"toolbar",                  0x1E2A38, 0x34495E, 0x8395A7},
    {"toolbar.button",           0x2E4053, 0x5D6D7E, 0x17202A},
    {"toolbar.button.pressed",   0x154360, 0x2874A6, 0x0B2231},
    {"toolbar.label",            0x4A235A, 0x7D3C98, 0x24112D},
    {"toolbar.windowlabel",      0x7E5109, 0xB9770E, 0x3F2804},
    {"toolbar.clock",            0x641E16, 0xA93226, 0x320F0B},
    {"menu.title",               0x58D68D, 0x1D8348, 0x145A32},
    {"menu.frame",               0xD5D8DC, 0x909497, 0x626567},
    {"menu.hilite",              0xF4D03F, 0xB7950B, 0x7D6608},
};
// clang-format on

} // namespace hostkit
