// One generation on the torus without the scatter: for each row, the live cells of each column
// over the row and its two wrapped neighbours are summed into a scratch row with a one-cell
// halo for the column wrap; three adjacent sums give the live count of each cell's 3x3 block,
// and a table built from the rule maps (alive, block count) to the new cell. On boards one cell
// wide or high the wrapped neighbours are the cell itself, so it counts itself as the torus rule
// says.
//
// The board is updated in place, so a row's old cells must be summed before the row is
// rewritten. The sums of row r + 1 are taken just before row r is written, and those of the last
// row (which needs the old first row) before anything is written. That needs three scratch rows
// of x_num + 2 bytes, which the counts grid always has (it is at least three rows high).

#include "life/step.h"

#include "life/step_kernels.h"

#include <cstddef>

void makeStepTable(const LifeRule &rule, StepTable &table) {
    table.anyCount = table.aliveCount = table.deadCount = 0;
    for (int block = 0; block < 10; ++block) {
        // A live cell counts itself in its block; a dead one does not.
        bool fromAlive = block >= 1 && rule.survive[block - 1] != 0;
        bool fromDead = block <= 8 && rule.birth[block] != 0;
        table.next[1][block] = fromAlive ? CELL_ALIVE : CELL_DEAD;
        table.next[0][block] = fromDead ? CELL_ALIVE : CELL_DEAD;
        auto count = static_cast<unsigned char>(block);
        if (fromAlive && fromDead)
            table.anyCounts[table.anyCount++] = count;
        else if (fromAlive)
            table.aliveCounts[table.aliveCount++] = count;
        else if (fromDead)
            table.deadCounts[table.deadCount++] = count;
    }
}

namespace {

void sumRow(const StepKernels &kernels, unsigned char *sums, Board board, int x_num, int y_num,
            int row) {
    auto rowAt = [&](int r) {
        return board + static_cast<std::size_t>((r + y_num) % y_num) * x_num;
    };
    kernels.verticalSums(sums, rowAt(row - 1), rowAt(row), rowAt(row + 1), x_num);
    sums[0] = sums[x_num];
    sums[x_num + 1] = sums[1];
}

} // namespace

void stepBoardWith(const StepKernels &kernels, Board board, NeighbourCounts counts, int x_num,
                   int y_num, const LifeRule &rule) {
    StepTable table;
    makeStepTable(rule, table);
    const std::size_t stride = static_cast<std::size_t>(x_num) + 2;
    unsigned char *lastSums = counts;
    unsigned char *spare[2] = {counts + stride, counts + 2 * stride};

    sumRow(kernels, lastSums, board, x_num, y_num, y_num - 1);
    unsigned char *current = lastSums;
    if (y_num > 1) {
        current = spare[0];
        sumRow(kernels, current, board, x_num, y_num, 0);
    }
    for (int row = 0; row < y_num; ++row) {
        unsigned char *following = lastSums;
        if (row + 1 < y_num - 1) {
            following = current == spare[0] ? spare[1] : spare[0];
            sumRow(kernels, following, board, x_num, y_num, row + 1);
        }
        kernels.applyRule(board + static_cast<std::size_t>(row) * x_num, current, x_num, table);
        current = following;
    }
}

void stepBoard(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule) {
#if defined(__SSE2__)
    stepBoardWith(sse2Kernels, board, counts, x_num, y_num, rule);
#else
    stepBoardWith(plainKernels, board, counts, x_num, y_num, rule);
#endif
}
