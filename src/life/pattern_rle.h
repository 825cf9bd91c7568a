#pragma once

#include "life/board.h"
#include "life/byte_source.h"
#include "life/first_line.h"

// Run-length encoded patterns: '#' lines, the "x = W, y = H" header (any further field, such
// as the rule, is read past and ignored), then runs of 'b' (dead), 'o' or any other letter
// (alive) and '$' (row end), each with an optional count, ended by '!'. Blanks and line ends
// may come between any two runs. False, with live cells perhaps already set, when the file is
// malformed, ends before its '!', or sets a live cell outside its header's box.
bool isRleStart(const FirstLine &line); // '#' or 'x' first
bool readRlePattern(ByteSource &source, Board board, int x_num, int y_num);
