// After the two numbers every white-space character is skipped, so the first row begins at
// the first other character. The cursor never passes the board's last row or column, so
// surplus rows and columns pile onto them. "\r\n" is one line end, as a text-mode read on
// Windows gives it, so both builds read a file alike; a lone '\r' is an ordinary character.
// The row is clamped at the board's last, so when the box starts below the board's top row the
// cursor leaves the board after a known number of lines, and what follows cannot matter.

#include "life/pattern_native.h"

#include "life/pattern_place.h"
#include "life/read_number.h"

bool isNativeHeader(const FirstLine &line) {
    const int c = line.length > 0 ? line.bytes[0] : EOF;
    return isDigit(c) || c == '-' || c == '+';
}

bool readNativePattern(ByteSource &source, Board board, int x_num, int y_num) {
    int pw = 0;
    int ph = 0;
    if (!readInt(source, pw) || !readInt(source, ph) || pw > x_num || ph > y_num)
        return false;
    skipBlanks(source);
    const PatternOrigin origin = centredOrigin(x_num, y_num, pw, ph);
    if (origin.row >= y_num || origin.column >= x_num)
        return true;
    int row = 0;
    int column = 0;
    for (int c = nextByte(source); c != EOF; c = nextByte(source)) {
        if (c == '\r' && peekByte(source) == '\n')
            c = nextByte(source);
        if (c == '\n') {
            column = 0;
            if (row < y_num - 1)
                ++row;
            if (origin.row + row >= y_num)
                return true;
            continue;
        }
        if (c == CELL_ALIVE)
            placeCell(board, x_num, y_num, origin.row + row, origin.column + column);
        if (column < x_num - 1)
            ++column;
    }
    return true;
}
