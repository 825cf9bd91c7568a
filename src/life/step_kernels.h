// The step's two row kernels (plain C++ and SSE2) and the rule table they share. The schedule
// over the rows is common (step.cpp); only the per-row work differs. Both kernels are exposed
// so that each can be tested, whichever one stepBoard picks on this build.
#pragma once

#include "life/board.h"
#include "life/rule.h"

// The rule indexed by the live count of a cell's 3x3 block, the cell itself included (0 to 9).
struct StepTable {
    char next[2][10]; // [alive][block count]: CELL_ALIVE or CELL_DEAD
    // Block counts giving a live cell whatever the cell was, only for a live cell, or only for
    // a dead one: the SSE2 kernel tests just these counts.
    int anyCount, aliveCount, deadCount;
    unsigned char anyCounts[10], aliveCounts[10], deadCounts[10];
};

void makeStepTable(const LifeRule &rule, StepTable &table);

// sums[1 + c] = live cells among up[c], mid[c], down[c] for c in [0, x_num).
using VerticalSumsFn = void (*)(unsigned char *sums, const char *up, const char *mid,
                                const char *down, int x_num);
// Rewrites row from the column sums, which carry a halo: sums[0] and sums[x_num + 1] are the
// wrapped neighbours of the first and last column.
using ApplyRuleFn = void (*)(char *row, const unsigned char *sums, int x_num,
                             const StepTable &table);

struct StepKernels {
    VerticalSumsFn verticalSums;
    ApplyRuleFn applyRule;
};

extern const StepKernels plainKernels;
#if defined(__SSE2__)
extern const StepKernels sse2Kernels;
#endif

void stepBoardWith(const StepKernels &kernels, Board board, NeighbourCounts counts, int x_num,
                   int y_num, const LifeRule &rule);
