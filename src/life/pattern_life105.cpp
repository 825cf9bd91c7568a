// Rows are read one byte at a time, each live cell going through a LiveBox at its block's
// position plus its row and column. A row and a column grow by one per byte read, so no
// coordinate can get anywhere near the 64-bit range.

#include "life/pattern_life105.h"

#include "life/pattern_place.h"
#include "life/read_number.h"

#include <cstdint>

namespace {

struct Block {
    std::int64_t x, y; // the plane position of the block's top-left cell
    std::int64_t row;  // the next row within the block
};

// After "#P": nothing (0 0) or two integers, then the line's end.
bool readBlockPosition(ByteSource &source, Block &block) {
    block = {0, 0, 0};
    skipSpaces(source);
    const int c = peekByte(source);
    if (c == '\r' || c == '\n' || c == EOF)
        return readLineEnd(source);
    int x = 0;
    int y = 0;
    if (!readCoordinate(source, x) || !readCoordinate(source, y) || !readLineEnd(source))
        return false;
    block.x = x;
    block.y = y;
    return true;
}

// One line of the block, its line end consumed.
bool readRow(ByteSource &source, Block &block, LiveBox &box, Board board, int x_num, int y_num) {
    std::int64_t column = 0;
    for (int c = nextByte(source); c != EOF && c != '\n'; c = nextByte(source)) {
        if (c == '\r' && peekByte(source) == '\n')
            continue;
        if (c == '*') {
            if (!placeLiveCell(box, board, x_num, y_num, block.x + column, block.y + block.row))
                return false;
        } else if (c != '.') {
            return false;
        }
        ++column;
    }
    ++block.row;
    return true;
}

} // namespace

bool isLife105Header(const FirstLine &line) {
    return firstLineIsTag(line, "#Life 1.05");
}

bool readLife105Pattern(ByteSource &source, Board board, int x_num, int y_num) {
    skipLine(source); // the header
    LiveBox box = emptyLiveBox();
    Block block{0, 0, 0};
    while (peekByte(source) != EOF) {
        if (peekByte(source) != '#') {
            if (!readRow(source, block, box, board, x_num, y_num))
                return false;
            continue;
        }
        nextByte(source);
        if (peekByte(source) == 'P') {
            nextByte(source);
            if (!readBlockPosition(source, block))
                return false;
        } else {
            skipLine(source);
        }
    }
    centreLiveBox(box, board, x_num, y_num);
    return true;
}
