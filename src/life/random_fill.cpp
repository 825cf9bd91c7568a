// One draw per cell, in row-major order: the cell lives when (v mod den) + 1 <= num. The plug-in
// never seeds the generator, so each board continues the sequence of the one before.

#include "life/random_fill.h"

#include "life/byte_source.h"
#include "life/read_number.h"

bool readDensity(const char *parameter, int &num, int &den) {
    ByteSource source;
    openTextSource(source, parameter);
    if (!readInt(source, num) || nextByte(source) != '/')
        return false;
    // Blanks may come before the denominator, not before the '/'.
    return readInt(source, den);
}

void fillRandom(Board board, int x_num, int y_num, const char *parameter,
                RandomGenerator generator) {
    int num = 0;
    int den = 0;
    if (!readDensity(parameter, num, den) || den < 1) {
        num = 10;
        den = 1000;
    }
    const std::size_t cells = boardBytes(x_num, y_num);
    for (std::size_t i = 0; i < cells; ++i) {
        int v = generator.draw();
        if (v % den + 1 <= num)
            board[i] = CELL_ALIVE;
    }
}
