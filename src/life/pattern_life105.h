#pragma once

#include "life/board.h"
#include "life/byte_source.h"
#include "life/first_line.h"

// Life 1.05 patterns, from their "#Life 1.05" line on: blocks of rows of '.' (dead) and '*'
// (alive), each after a "#P x y" line giving the plane position of its top-left cell (a bare
// "#P", and rows before any "#P", start at 0 0). "#D", "#N", "#R" and any other '#' lines are
// read past: the rule is always the settings'. An empty line is a dead row. The pattern is
// placed by its live cells' bounding box. False, with live cells perhaps already set, on any
// other character in a row, a "#P" line that is not zero or two integers, or a box larger than
// the board.
bool isLife105Header(const FirstLine &line);
bool readLife105Pattern(ByteSource &source, Board board, int x_num, int y_num);
