#pragma once

#include "life/board.h"
#include "life/rule.h"

// One generation on the torus, in place. counts is scratch of countsBytes(x_num, y_num) bytes;
// nothing is allocated.
void stepBoard(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule);
