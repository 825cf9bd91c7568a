// One generation on the torus without the scatter: for each row, the live cells of each column
// over the row and its two wrapped neighbours are summed into a scratch row with a one-cell
// halo for the column wrap; three adjacent sums give the live count of each cell's 3x3 block,
// and a table built from the rule maps (alive, block count) to the new cell. On boards one cell
// wide or high the wrapped neighbours are the cell itself, so it counts itself as the torus rule
// says. The row order is in step_kernels.h, the per-row work in step_plain.cpp and
// step_sse2.cpp.

#include "life/step.h"

#include "life/step_kernels.h"

void makeStepTable(const LifeRule &rule, StepTable &table) {
    signed char gives[2][18];
    int count[2] = {0, 0};
    for (int n = 0; n <= 8; ++n) {
        // A live cell counts itself in its block; a dead one does not.
        table.next[0][n] = rule.birth[n] ? CELL_ALIVE : CELL_DEAD;
        table.next[1][n + 1] = rule.survive[n] ? CELL_ALIVE : CELL_DEAD;
        bool born = rule.birth[n] != 0;
        bool survives = rule.survive[n] != 0;
        gives[born][count[born]++] = static_cast<signed char>(n);
        gives[survives][count[survives]++] = static_cast<signed char>(-(n + 2));
    }
    table.next[0][9] = CELL_DEAD; // a dead cell has at most 8 live neighbours
    table.next[1][0] = CELL_DEAD; // a live cell is in its own block
    table.slotsGiveDead = count[1] > 9;
    const int side = table.slotsGiveDead ? 0 : 1;
    table.slotCount = count[side];
    for (int i = 0; i < count[side]; ++i)
        table.slots[i] = gives[side][i];
}

void stepBoard(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule) {
#if defined(__SSE2__)
    stepBoardSse2(board, counts, x_num, y_num, rule);
#else
    stepBoardPlain(board, counts, x_num, y_num, rule);
#endif
}
