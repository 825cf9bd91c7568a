// Reading the shell's PNG snapshots back, and telling live cells from the background.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, row-major
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// An empty picture (width 0) when the file is not a readable PNG.
Picture readPicture(const std::string &path);

using Cell = std::pair<int, int>; // row, column

// The cells of a board with the default geometry (4-pixel padding, 4 by 4 cells) whose middle
// pixel differs from the picture of the empty board.
std::set<Cell> liveCells(const Picture &board, const Picture &empty, int columns, int rows);
