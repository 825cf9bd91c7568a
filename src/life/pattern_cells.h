#pragma once

#include "life/board.h"
#include "life/byte_source.h"
#include "life/first_line.h"

// Plaintext patterns: lines starting with '!' are comments; every other line is a row of '.'
// (dead) and 'O' or '*' (alive); empty lines before the first row are skipped. The width is the
// longest row, the height the number of rows. False, with live cells perhaps already set, on any
// other character or a pattern larger than the board.
bool isCellsStart(const FirstLine &line); // '!', '.', 'O' or '*' first
bool readCellsPattern(ByteSource &source, Board board, int x_num, int y_num);
