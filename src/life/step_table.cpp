// The rule as the kernels read it: a lookup table by (alive, block count) for the byte kernels
// and, for SSE2, which has no byte shuffle, the few cell keys that decide the rule. Keys are
// split by the outcome that needs fewer of them, and a block count whose two keys (dead with b
// neighbours, alive with b - 1) both hit is folded into one comparison of the block itself.

#include "life/step_table.h"

#include "life/board.h"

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
