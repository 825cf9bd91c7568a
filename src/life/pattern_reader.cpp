// The format is told by the first character that is not white space: a number (or its sign)
// begins the native format.

#include "life/pattern_reader.h"

#include "life/pattern_native.h"

void readPattern(ByteSource &source, Board board, int x_num, int y_num) {
    readNativePattern(source, board, x_num, y_num);
}
