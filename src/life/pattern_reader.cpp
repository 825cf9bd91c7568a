// The format is told by the first character that is not white space: a number (or its sign)
// begins the native format, so every file the native reader reads is still read by it alone;
// a "#Life 1.06" line begins Life 1.06, any other '#' line or an 'x' begins RLE, and '!', '.',
// 'O' or '*' begins a plaintext file. Anything else is no pattern. A UTF-8 byte-order mark,
// which some Windows editors put first, is passed over. A refused pattern may have set cells
// before it showed itself malformed, so the board is cleared again.

#include "life/pattern_reader.h"

#include "life/pattern_cells.h"
#include "life/pattern_life106.h"
#include "life/pattern_native.h"
#include "life/pattern_rle.h"

#include <cstring>
#include <initializer_list>

namespace {

// After the '#': true when the line is "Life 1.06", blanks allowed after it; reads no further
// than the first byte that differs (or the line's end).
bool readLife106Tag(ByteSource &source) {
    for (const char *p = "Life 1.06"; *p; ++p) {
        if (peekByte(source) != static_cast<unsigned char>(*p))
            return false;
        nextByte(source);
    }
    while (peekByte(source) == ' ' || peekByte(source) == '\t' || peekByte(source) == '\r')
        nextByte(source);
    int c = peekByte(source);
    if (c != '\n' && c != EOF)
        return false;
    nextByte(source);
    return true;
}

bool readOtherFormat(ByteSource &source, Board board, int x_num, int y_num) {
    const int c = peekByte(source);
    if (c == '#') {
        nextByte(source);
        if (readLife106Tag(source))
            return readLife106Pattern(source, board, x_num, y_num);
        return readRlePattern(source, board, x_num, y_num, true);
    }
    if (c == 'x')
        return readRlePattern(source, board, x_num, y_num, false);
    if (c == '!' || c == '.' || c == 'O' || c == '*')
        return readCellsPattern(source, board, x_num, y_num);
    return false;
}

// False when the file begins with a part of a byte-order mark only: no format begins so.
bool skipByteOrderMark(ByteSource &source) {
    for (int byte : {0xEF, 0xBB, 0xBF}) {
        if (peekByte(source) != byte)
            return byte == 0xEF;
        nextByte(source);
    }
    return true;
}

} // namespace

void readPattern(ByteSource &source, Board board, int x_num, int y_num) {
    if (!skipByteOrderMark(source))
        return;
    skipBlanks(source);
    const int c = peekByte(source);
    if (isDigit(c) || c == '-' || c == '+') {
        readNativePattern(source, board, x_num, y_num);
        return;
    }
    if (!readOtherFormat(source, board, x_num, y_num))
        std::memset(board, CELL_DEAD, boardBytes(x_num, y_num));
}
