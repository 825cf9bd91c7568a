// The window's pixels as a PNG file, through the kit's encoder, as verdantile-shell writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels 0x00RRGGBB, row-major; each written scale by scale. False with the error set.
bool writePng(const std::string &path, int width, int height,
              const std::vector<std::uint32_t> &pixels, int scale, std::string &error);
