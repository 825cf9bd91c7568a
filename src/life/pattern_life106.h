#pragma once

#include "life/board.h"
#include "life/byte_source.h"
#include "life/first_line.h"

// Life 1.06 patterns, from their "#Life 1.06" line on: one "x y" pair of live-cell coordinates
// a line (x to the right, y downwards; every '#' line is a comment), placed by the cells'
// bounding box. False, with live cells perhaps already set, on a malformed line, a coordinate
// beyond the int range, or a box larger than the board.
bool isLife106Header(const FirstLine &line);
bool readLife106Pattern(ByteSource &source, Board board, int x_num, int y_num);
