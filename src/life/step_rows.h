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
// about a third of its time. With sumsFollowRows, the rows of sums taken in a pass are placed
// instead at the same offset within 32 bytes as the row that pass rewrites, for a kernel that
// aligns its stores to the board's rows.
template <typename SumRow, typename StepRow>
void stepRows(Board board, NeighbourCounts counts, int x_num, int y_num, SumRow sumRow,
              StepRow stepRow, bool sumsFollowRows = false) {
    constexpr std::size_t ALIGN = 32;
    std::size_t stride = static_cast<std::size_t>(x_num) + 2;
    unsigned char *sumsBase = counts;
    // One alignment's slack in each row, for sumsFollowRows.
    const std::size_t alignedStride = (stride + ALIGN - 1) / ALIGN * ALIGN + ALIGN;
    bool roomy = false;
    if (3 * alignedStride + 2 * ALIGN <= countsBytes(x_num, y_num)) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(counts);
        sumsBase = counts + ((address + ALIGN - 1) / ALIGN * ALIGN - address) + ALIGN - 1;
        stride = alignedStride;
        roomy = true;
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
    // Where the sums a pass rewriting row takes go in spare buffer: sums + 1 and row at one
    // offset within ALIGN bytes.
    auto placed = [&](int buffer, const char *row) {
        if (!sumsFollowRows || !roomy)
            return spare[buffer];
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(spare[buffer]) + 1;
        return spare[buffer] + (reinterpret_cast<std::uintptr_t>(row) - at) % ALIGN;
    };

    sumRow(lastSums, rowAt(y_num - 2), rowAt(y_num - 1), rowAt(y_num));
    fillHalo(lastSums);
    unsigned char *current = lastSums;
    int currentBuffer = 0;
    if (y_num > 1) {
        current = spare[0];
        sumRow(current, rowAt(-1), rowAt(0), rowAt(1));
        fillHalo(current);
    }
    for (int row = 0; row < y_num; ++row) {
        if (row + 1 < y_num - 1) {
            currentBuffer = 1 - currentBuffer;
            unsigned char *following = placed(currentBuffer, rowAt(row));
            stepRow(rowAt(row), current, following, rowAt(row + 1), rowAt(row + 2));
            fillHalo(following);
            current = following;
        } else {
            stepRow(rowAt(row), current, nullptr, nullptr, nullptr);
            current = lastSums;
        }
    }
}
