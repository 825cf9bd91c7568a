// The rule in the forms the step's kernels use. Every kernel builds its table from here, and
// step.cpp picks among the kernels, so the table sits below both.
#pragma once

#include "life/rule.h"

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
