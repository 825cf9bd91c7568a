#pragma once

#include "life/board.h"
#include "life/byte_source.h"

// Plaintext patterns: lines starting with '!' are comments; every other line is a row of '.'
// (dead) and 'O' or '*' (alive). The width is the longest row, the height the number of rows.
// False, with live cells perhaps already set, on any other character or a pattern larger than
// the board.
bool readCellsPattern(ByteSource &source, Board board, int x_num, int y_num);
