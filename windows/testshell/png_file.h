// A PNG writer with no library: 8-bit RGB rows in stored (uncompressed) deflate blocks, which
// every PNG reader takes. Snapshots are small, so their size does not matter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels 0x00RRGGBB, row-major; each written scale by scale. False with the error set.
bool writePng(const std::string &path, int width, int height,
              const std::vector<std::uint32_t> &pixels, int scale, std::string &error);
