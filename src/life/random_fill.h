#pragma once

#include "life/board.h"

// A pseudo-random generator like std::rand: draw() gives values from 0 to max inclusive.
struct RandomGenerator {
    int (*draw)();
    int max;
};

// Like "%d/%d": blanks and a sign before each number, the '/' right after the first number's
// digits, the rest ignored. False when two numbers are not read.
bool readDensity(const char *parameter, int &num, int &den);

// Sets each cell alive with probability num/den (density 10/1000 when the parameter does not
// read, or den is below 1), drawing in row-major order. Cells not drawn alive are left as they
// are: the caller clears the board first.
void fillRandom(Board board, int x_num, int y_num, const char *parameter,
                RandomGenerator generator);
