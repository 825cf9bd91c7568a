// The shell's style record, as this shell keeps it. The plug-in never reads one: it fetches a
// record with GetSettingPtr and hands it back to MakeStyleGradient.
#pragma once

#include <cstdint>

struct StyleItem {
    enum Fill : int {
        Solid,
        Horizontal, // color at the left edge, colorTo at the right
        Vertical,   // color at the top edge, colorTo at the bottom
    };
    Fill fill;
    std::uint32_t color;       // 0x00RRGGBB
    std::uint32_t colorTo;     // 0x00RRGGBB, the far end of a gradient
    std::uint32_t borderColor; // 0x00RRGGBB, the 1-pixel frame drawn on request
};
