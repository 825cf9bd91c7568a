// The shell's style record as the stand-in keeps it. The plug-in never reads one: it fetches a
// record with GetSettingPtr and hands it back to MakeStyleGradient.
#pragma once

#include <cstdint>

struct StyleItem {
    std::uint32_t color;       // 0x00RRGGBB, the whole rectangle
    std::uint32_t borderColor; // 0x00RRGGBB, the 1-pixel frame drawn on request
};
