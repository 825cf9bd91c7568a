#pragma once

#include "life/board.h"
#include "life/byte_source.h"
#include "life/first_line.h"

// The native format: width and height, then rows of '#' (alive) and other characters (dead).
// Cells beyond the declared box still land as far as the board reaches; a pattern larger than
// the board is refused (false) with the board as it was. Reading stops, true, once the cursor
// is below the board or the box lies wholly right of it: nothing after that can land.
bool isNativeHeader(const FirstLine &line); // a digit or a sign first
bool readNativePattern(ByteSource &source, Board board, int x_num, int y_num);
