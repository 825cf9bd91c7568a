#pragma once

#include "life/board.h"
#include "life/rule.h"

// The generation step written out literally: clear the counts, scatter each live cell into its
// eight neighbours, fold the halo columns, fold the halo rows, apply the rule. Slow on purpose;
// it is the oracle the fast step is compared with. The counts are left in place for inspection:
// board cell (row, col) has its count at (row + 1) * (x_num + 2) + col + 1.
void referenceStep(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule);
