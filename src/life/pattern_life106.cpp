// The bounding box is known only at the end, so the cells go through a LiveBox: one pass, no
// buffer beyond the board itself.

#include "life/pattern_life106.h"

#include "life/pattern_place.h"
#include "life/read_number.h"

bool isLife106Header(const FirstLine &line) {
    return firstLineIsTag(line, "#Life 1.06");
}

bool readLife106Pattern(ByteSource &source, Board board, int x_num, int y_num) {
    LiveBox box = emptyLiveBox();
    for (skipBlanks(source); peekByte(source) != EOF; skipBlanks(source)) {
        if (peekByte(source) == '#') {
            skipLine(source);
            continue;
        }
        int x = 0;
        int y = 0;
        if (!readCoordinate(source, x) || !readCoordinate(source, y) || !readLineEnd(source) ||
            !placeLiveCell(box, board, x_num, y_num, x, y))
            return false;
    }
    centreLiveBox(box, board, x_num, y_num);
    return true;
}
