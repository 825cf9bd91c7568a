#pragma once

#include "life/board.h"
#include "life/byte_source.h"

#include <cstddef>
#include <cstdint>

// Reads a pattern file onto a board the caller has cleared, in whichever format the file's
// content shows. A file that does not read leaves the board all dead.
void readPattern(ByteSource &source, Board board, int x_num, int y_num);

// The most bytes readPattern reads of a file for a board: 1 MiB, plus 16 a cell. A file that
// has not ended by then (or, for RLE, reached its '!') is refused.
std::uint64_t patternByteBudget(int x_num, int y_num);

// The formats readPattern knows, by name, in the order they are tried; null past the last.
const char *patternFormatName(std::size_t index);
