// The bounding box is known only at the end. Each cell is set where the torus puts it relative
// to the first cell; while the box fits the board no two cells meet, so turning the board at
// the end brings the box to its centred place: one pass, no buffer beyond the board itself.

#include "life/pattern_life106.h"

#include "life/pattern_place.h"
#include "life/read_number.h"

#include <algorithm>
#include <cstdint>

namespace {

void skipSpaces(ByteSource &source) {
    while (peekByte(source) == ' ' || peekByte(source) == '\t')
        nextByte(source);
}

// A coordinate on the current line: no line end before it, none of the int range's clamping.
bool readCoordinate(ByteSource &source, int &value) {
    skipSpaces(source);
    int c = peekByte(source);
    bool clamped = false;
    return (isDigit(c) || c == '-' || c == '+') && readInt(source, value, &clamped) && !clamped;
}

// Blanks up to the line's end (or the file's).
bool endOfLine(ByteSource &source) {
    skipSpaces(source);
    int c = nextByte(source);
    if (c == '\r' && peekByte(source) == '\n')
        c = nextByte(source);
    return c == '\n' || c == EOF;
}

} // namespace

bool readLife106Pattern(ByteSource &source, Board board, int x_num, int y_num) {
    bool any = false;
    std::int64_t firstX = 0, firstY = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (skipBlanks(source); peekByte(source) != EOF; skipBlanks(source)) {
        if (peekByte(source) == '#') {
            skipLine(source);
            continue;
        }
        int x = 0;
        int y = 0;
        if (!readCoordinate(source, x) || !readCoordinate(source, y) || !endOfLine(source))
            return false;
        if (!any) {
            firstX = minX = maxX = x;
            firstY = minY = maxY = y;
            any = true;
        }
        minX = std::min<std::int64_t>(minX, x);
        maxX = std::max<std::int64_t>(maxX, x);
        minY = std::min<std::int64_t>(minY, y);
        maxY = std::max<std::int64_t>(maxY, y);
        if (maxX - minX >= x_num || maxY - minY >= y_num)
            return false;
        placeCell(board, x_num, y_num, modulo(y - firstY, y_num), modulo(x - firstX, x_num));
    }
    if (!any)
        return true;
    const int width = static_cast<int>(maxX - minX + 1);
    const int height = static_cast<int>(maxY - minY + 1);
    const PatternOrigin origin = centredOrigin(x_num, y_num, width, height);
    rotateBoard(board, x_num, y_num, origin.row - (minY - firstY), origin.column - (minX - firstX));
    return true;
}
