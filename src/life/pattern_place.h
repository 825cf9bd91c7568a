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

// The bounding box of the live cells read so far, for formats that list cells anywhere on the
// plane. Each cell is set where the torus puts it relative to the first one; while the box fits
// the board no two cells meet, so turning the board at the end brings the box to its centred
// place: one pass, no buffer beyond the board itself.
struct LiveBox {
    bool any;
    std::int64_t firstX, firstY, minX, maxX, minY, maxY;
};

LiveBox emptyLiveBox();
// Sets the cell at (x, y) of the plane; false when the box grows larger than the board. Plane
// coordinates stay within 2^62 of each other, which any input a reader can count meets.
bool placeLiveCell(LiveBox &box, Board board, int x_num, int y_num, std::int64_t x, std::int64_t y);
// Turns the board so that the box sits centred.
void centreLiveBox(const LiveBox &box, Board board, int x_num, int y_num);
