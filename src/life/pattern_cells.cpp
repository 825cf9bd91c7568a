// The size is known only at the end, so rows are laid out from the board's top-left corner as
// they come (a row or a line past the board refuses the pattern at once) and the board is
// turned afterwards to centre the pattern: one pass, no buffer beyond the board itself.
// "\r\n" is one line end, as everywhere in pattern files.

#include "life/pattern_cells.h"

#include "life/pattern_place.h"

bool isCellsStart(const FirstLine &line) {
    const int c = line.length > 0 ? line.bytes[0] : EOF;
    return c == '!' || c == '.' || c == 'O' || c == '*';
}

bool readCellsPattern(ByteSource &source, Board board, int x_num, int y_num) {
    int rows = 0;
    int width = 0;
    int column = 0;
    bool lineStart = true;
    for (int c = nextByte(source); c != EOF; c = nextByte(source)) {
        if (lineStart && c == '!') {
            skipLine(source);
            continue;
        }
        if (c == '\r' && peekByte(source) == '\n')
            c = nextByte(source);
        if (c == '\n') {
            if (lineStart && rows == 0)
                continue; // an empty line before the first row, such as after the comments
            if (++rows > y_num)
                return false;
            column = 0;
            lineStart = true;
            continue;
        }
        if (lineStart && rows == y_num)
            return false; // a row past the board's last
        lineStart = false;
        if (c != '.' && c != 'O' && c != '*')
            return false;
        if (column == x_num)
            return false;
        if (c != '.')
            placeCell(board, x_num, y_num, rows, column);
        if (++column > width)
            width = column;
    }
    if (!lineStart)
        ++rows; // a last row without its line end
    const PatternOrigin origin = centredOrigin(x_num, y_num, width, rows);
    rotateBoard(board, x_num, y_num, origin.row, origin.column);
    return true;
}
