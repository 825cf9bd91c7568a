// The step's two implementations (plain C++ and SSE2) and what they share: the rule table and
// the order in which rows are summed and rewritten. Both are exposed so that each can be tested,
// whichever one stepBoard picks on this build and processor.
#pragma once

#include "life/board.h"
#include "life/rule.h"

#include <cstddef>
#include <cstdint>

// The rule in the two forms the kernels use.
struct StepTable {
    // [alive][live cells in the 3x3 block, the cell itself included]: CELL_ALIVE or CELL_DEAD.
    char next[2][10];
    // For comparisons: a cell's key is n for a dead cell with n live neighbours and -(n + 2) for
    // a live one. A hit gives a live cell, or a dead one when slotsGiveDead (chosen when fewer
    // keys give a dead cell). The keys that hit are blockSlot's two, when hasBlockSlot (a count
    // of the 3x3 block that hits whether the cell is alive or not: "23/3" has 3), and slots[].
    // So at most nine comparisons decide any rule.
    bool slotsGiveDead;
    bool hasBlockSlot;
    signed char blockSlot;
    int slotCount;
    signed char slots[9];
};

void makeStepTable(const LifeRule &rule, StepTable &table);

void stepBoardPlain(Board board, NeighbourCounts counts, int x_num, int y_num,
                    const LifeRule &rule);
// Built on every x86; taken only where the processor has SSE2 (see sse2Supported).
#if defined(__i386__) || defined(__x86_64__)
#define VERDANTILE_STEP_SSE2 1
void stepBoardSse2(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule);
bool sse2Supported();
#else
#define VERDANTILE_STEP_SSE2 0
#endif

// The board is updated in place, so a row's old cells must be summed before the row is
// rewritten. The column sums of row r + 1 are taken in the pass that rewrites row r, each column
// just before its cell changes; those of the last row, which needs the old first row, before
// anything is written. Three scratch rows of x_num + 2 bytes hold the sums, and the counts grid
// is always at least three rows high.
//
//   sumRow(sums, up, mid, down): sums[1 + c] = live cells among up[c], mid[c], down[c].
//   stepRow(row, sums, nextSums, below, belowNext): rewrites row from sums and, when nextSums
//     is not null, first takes the next row's sums over row, below and belowNext.
// Sums rows carry a halo, filled here: sums[0] and sums[x_num + 1] are the wrapped neighbours
// of the last and first column.
//
// Where the counts grid has room, the sums rows are placed so that sums + 1 is 16-byte aligned:
// the vector kernel stores there, and stores that straddle cache lines cost it about a third of
// its time.
template <typename SumRow, typename StepRow>
void stepRows(Board board, NeighbourCounts counts, int x_num, int y_num, SumRow sumRow,
              StepRow stepRow) {
    std::size_t stride = static_cast<std::size_t>(x_num) + 2;
    unsigned char *sumsBase = counts;
    const std::size_t alignedStride = (stride + 15) / 16 * 16;
    if (3 * alignedStride + 32 <= countsBytes(x_num, y_num)) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(counts);
        sumsBase = counts + ((address + 15) / 16 * 16 - address) + 15;
        stride = alignedStride;
    }
    unsigned char *lastSums = sumsBase;
    unsigned char *spare[2] = {sumsBase + stride, sumsBase + 2 * stride};
    auto rowAt = [&](int r) {
        return board + static_cast<std::size_t>((r + y_num) % y_num) * x_num;
    };
    auto fillHalo = [&](unsigned char *sums) {
        sums[0] = sums[x_num];
        sums[x_num + 1] = sums[1];
    };

    sumRow(lastSums, rowAt(y_num - 2), rowAt(y_num - 1), rowAt(y_num));
    fillHalo(lastSums);
    unsigned char *current = lastSums;
    if (y_num > 1) {
        current = spare[0];
        sumRow(current, rowAt(-1), rowAt(0), rowAt(1));
        fillHalo(current);
    }
    for (int row = 0; row < y_num; ++row) {
        if (row + 1 < y_num - 1) {
            unsigned char *following = current == spare[0] ? spare[1] : spare[0];
            stepRow(rowAt(row), current, following, rowAt(row + 1), rowAt(row + 2));
            fillHalo(following);
            current = following;
        } else {
            stepRow(rowAt(row), current, nullptr, nullptr, nullptr);
            current = lastSums;
        }
    }
}
