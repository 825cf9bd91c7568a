// The header's box is placed as the native format's is; a pattern larger than the board is
// refused. A live run is checked against the box before a cell of it is set, so no count costs
// more than the cells it sets. Dead runs and row ends past the box are harmless and allowed:
// writers differ on trailing ones. Past the box a position only has to stay past it, so it is
// held at the box's edge: no number of runs, however large, can overflow it.

#include "life/pattern_rle.h"

#include "life/pattern_place.h"
#include "life/read_number.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Blanks, then the expected character.
bool expect(ByteSource &source, int wanted) {
    skipBlanks(source);
    if (peekByte(source) != wanted)
        return false;
    nextByte(source);
    return true;
}

bool readSize(ByteSource &source, int name, int &size) {
    bool clamped = false;
    return expect(source, name) && expect(source, '=') && readInt(source, size, &clamped) &&
           !clamped && size >= 0;
}

} // namespace

bool isRleStart(const FirstLine &line) {
    return line.length > 0 && (line.bytes[0] == '#' || line.bytes[0] == 'x');
}

bool readRlePattern(ByteSource &source, Board board, int x_num, int y_num) {
    for (skipBlanks(source); peekByte(source) == '#'; skipBlanks(source))
        skipLine(source);
    int width = 0;
    int height = 0;
    if (!readSize(source, 'x', width) || !expect(source, ',') || !readSize(source, 'y', height))
        return false;
    skipLine(source);
    if (width > x_num || height > y_num)
        return false;

    const PatternOrigin origin = centredOrigin(x_num, y_num, width, height);
    std::int64_t row = 0;
    std::int64_t column = 0;
    while (true) {
        skipBlanks(source);
        int c = peekByte(source);
        if (c == '!')
            return true;
        int count = 1;
        if (isDigit(c)) {
            if (!readInt(source, count) || count < 1)
                return false;
            skipBlanks(source);
        }
        c = nextByte(source);
        if (c == 'b') {
            column = std::min<std::int64_t>(column + count, width);
        } else if (c == '$') {
            row = std::min<std::int64_t>(row + count, height);
            column = 0;
        } else if (isLetter(c)) {
            if (row >= height || column + count > width)
                return false;
            for (int i = 0; i < count; ++i)
                placeCell(board, x_num, y_num, origin.row + row, origin.column + column + i);
            column += count;
        } else {
            return false; // EOF before '!' included
        }
    }
}
