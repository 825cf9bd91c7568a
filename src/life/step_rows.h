// The order in which every kernel sums and rewrites rows; the kernels differ only in the work
// on one row.
#pragma once

#include "life/board.h"

#include <cstddef>
#include <cstdint>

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
// Where the counts grid has room, the sums rows are placed so that sums + 1 is 32-byte aligned:
// the vector kernels store there, and stores that straddle cache lines cost the SSE2 kernel
// about a third of its time.
template <typename SumRow, typename StepRow>
void stepRows(Board board, NeighbourCounts counts, int x_num, int y_num, SumRow sumRow,
              StepRow stepRow) {
    constexpr std::size_t ALIGN = 32;
    std::size_t stride = static_cast<std::size_t>(x_num) + 2;
    unsigned char *sumsBase = counts;
    const std::size_t alignedStride = (stride + ALIGN - 1) / ALIGN * ALIGN;
    if (3 * alignedStride + 2 * ALIGN <= countsBytes(x_num, y_num)) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(counts);
        sumsBase = counts + ((address + ALIGN - 1) / ALIGN * ALIGN - address) + ALIGN - 1;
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
