// The plug-in window's client pixels, read back from the window once its pending paints are in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct ClientPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, row-major
};

ClientPixels readClientPixels(HWND window);
