// One generation on the torus without the scatter: for each row, the live cells of each column
// over the row and its two wrapped neighbours are summed into a scratch row with a one-cell
// halo for the column wrap; three adjacent sums give the live count of each cell's 3x3 block,
// and a table built from the rule maps (alive, block count) to the new cell. On boards one cell
// wide or high the wrapped neighbours are the cell itself, so it counts itself as the torus rule
// says. The row order is in step_kernels.h, the per-row work in step_plain.cpp and
// step_sse2.cpp.

#include "life/step.h"

#include "life/step_kernels.h"

namespace {

signed char deadKey(int n) {
    return static_cast<signed char>(n);
}
signed char aliveKey(int n) {
    return static_cast<signed char>(-(n + 2));
}

} // namespace

void makeStepTable(const LifeRule &rule, StepTable &table) {
    // hits[outcome][key + 10]: which of the 18 keys give a live (1) or a dead (0) cell.
    bool hits[2][20] = {};
    int count[2] = {0, 0};
    for (int n = 0; n <= 8; ++n) {
        // A live cell counts itself in its block; a dead one does not.
        table.next[0][n] = rule.birth[n] ? CELL_ALIVE : CELL_DEAD;
        table.next[1][n + 1] = rule.survive[n] ? CELL_ALIVE : CELL_DEAD;
        const bool born = rule.birth[n] != 0;
        const bool survives = rule.survive[n] != 0;
        hits[born][deadKey(n) + 10] = true;
        hits[survives][aliveKey(n) + 10] = true;
        ++count[born];
        ++count[survives];
    }
    table.next[0][9] = CELL_DEAD; // a dead cell has at most 8 live neighbours
    table.next[1][0] = CELL_DEAD; // a live cell is in its own block
    table.slotsGiveDead = count[1] > count[0];
    const bool *wanted = hits[table.slotsGiveDead ? 0 : 1];

    // A block count b from 1 to 8 hits both ways when the dead cell with b neighbours and the
    // live one with b - 1 do: one comparison instead of two.
    table.hasBlockSlot = false;
    table.blockSlot = 0;
    for (int b = 1; b <= 8 && !table.hasBlockSlot; ++b)
        if (wanted[deadKey(b) + 10] && wanted[aliveKey(b - 1) + 10]) {
            table.hasBlockSlot = true;
            table.blockSlot = static_cast<signed char>(b);
        }
    table.slotCount = 0;
    for (int n = 0; n <= 8; ++n) {
        const bool inBlockSlot = table.hasBlockSlot && n == table.blockSlot;
        if (wanted[deadKey(n) + 10] && !inBlockSlot)
            table.slots[table.slotCount++] = deadKey(n);
        if (wanted[aliveKey(n) + 10] && !(table.hasBlockSlot && n + 1 == table.blockSlot))
            table.slots[table.slotCount++] = aliveKey(n);
    }
}

#if VERDANTILE_STEP_SSE2
bool sse2Supported() {
#if defined(__SSE2__)
    return true; // the whole build assumes it (every x86-64 has it)
#else
    // A 32-bit shell may run on a processor without it. The answer is kept after the first
    // initialisation, so asking every generation costs a load.
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
#endif
}
#endif

void stepBoard(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule) {
#if VERDANTILE_STEP_SSE2
    if (sse2Supported()) {
        stepBoardSse2(board, counts, x_num, y_num, rule);
        return;
    }
#endif
    stepBoardPlain(board, counts, x_num, y_num, rule);
}
