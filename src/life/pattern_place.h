// Placement shared by the pattern readers: a pattern of width by height cells is centred with
// its top-left cell at (y_num / 2 - height / 2, x_num / 2 - width / 2), divisions truncating.
#pragma once

#include "life/board.h"

#include <cstdint>

struct PatternOrigin {
    std::int64_t row, column; // 64 bits: declared sizes may be anything an int holds
};

PatternOrigin centredOrigin(int x_num, int y_num, int width, int height);

// value modulo size (size above 0), never negative: where the torus puts a coordinate.
std::int64_t modulo(std::int64_t value, std::int64_t size);

// Sets the cell alive when it lies on the board; anything else is dropped.
void placeCell(Board board, int x_num, int y_num, std::int64_t row, std::int64_t column);

// Turns the torus under the cells: every cell moves down and right (each taken modulo the
// board's size), in place and in linear time.
void rotateBoard(Board board, int x_num, int y_num, std::int64_t down, std::int64_t right);
