// The cell grid and its scratch neighbour-count grid. Both are plain byte arrays, row-major,
// allocated once at start; the sizes are checked by the caller (see boardFits).
#pragma once

#include <cstddef>

constexpr char CELL_ALIVE = '#';
constexpr char CELL_DEAD = '.'; // any byte but CELL_ALIVE reads as dead

using Board = char *;                    // x_num * y_num cells
using NeighbourCounts = unsigned char *; // (x_num + 2) * (y_num + 2), a one-cell halo all round

// True when both grids of an x_num by y_num board have sizes that fit a signed 32-bit int.
bool boardFits(int x_num, int y_num);
std::size_t boardBytes(int x_num, int y_num);  // requires boardFits
std::size_t countsBytes(int x_num, int y_num); // requires boardFits
