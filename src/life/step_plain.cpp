// The portable step: one cell at a time, the rule as a table lookup.

#include "life/step_kernels.h"
#include "life/step_rows.h"
#include "life/step_table.h"

namespace {

int isAlive(char cell) {
    return cell == CELL_ALIVE;
}

} // namespace

void stepBoardPlain(Board board, NeighbourCounts counts, int x_num, int y_num,
                    const LifeRule &rule) {
    StepTable table;
    makeStepTable(rule, table);
    auto sumRow = [x_num](unsigned char *sums, const char *up, const char *mid, const char *down) {
        for (int c = 0; c < x_num; ++c)
            sums[c + 1] =
                static_cast<unsigned char>(isAlive(up[c]) + isAlive(mid[c]) + isAlive(down[c]));
    };
    auto stepRow = [x_num, &table](char *row, const unsigned char *sums, unsigned char *nextSums,
                                   const char *below, const char *belowNext) {
        // Must run before the loop below overwrites row, since these sums need its old cells.
        // nextSums is null for the last two rows, whose successors' sums are already taken or not
        // needed.
        if (nextSums)
            for (int c = 0; c < x_num; ++c)
                nextSums[c + 1] = static_cast<unsigned char>(isAlive(row[c]) + isAlive(below[c]) +
                                                             isAlive(belowNext[c]));
        // Rewriting in place is fine because neighbours are read from sums, never from row. The
        // total includes the cell itself: a live cell with two live neighbours reads next[1][3], a
        // dead one next[0][2].
        for (int c = 0; c < x_num; ++c)
            row[c] = table.next[isAlive(row[c])][sums[c] + sums[c + 1] + sums[c + 2]];
    };
    stepRows(board, counts, x_num, y_num, sumRow, stepRow);
}
