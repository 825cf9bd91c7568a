#pragma once

#include "life/board.h"
#include "life/byte_source.h"

// The native format: width and height, then rows of '#' (alive) and other characters (dead).
// Cells beyond the declared box still land as far as the board reaches; a pattern larger than
// the board is refused and leaves the board as it was.
void readNativePattern(ByteSource &source, Board board, int x_num, int y_num);
