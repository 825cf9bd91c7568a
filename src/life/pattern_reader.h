#pragma once

#include "life/board.h"
#include "life/byte_source.h"

// Reads a pattern file onto a board the caller has cleared, in whichever format the file's
// content shows, and reads it to its end. A file that does not read leaves the board all dead.
void readPattern(ByteSource &source, Board board, int x_num, int y_num);
