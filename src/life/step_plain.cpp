// The portable row kernels: one cell at a time, the rule as a table lookup.

#include "life/step_kernels.h"

namespace {

void verticalSumsPlain(unsigned char *sums, const char *up, const char *mid, const char *down,
                       int x_num) {
    for (int c = 0; c < x_num; ++c)
        sums[c + 1] = static_cast<unsigned char>((up[c] == CELL_ALIVE) + (mid[c] == CELL_ALIVE) +
                                                 (down[c] == CELL_ALIVE));
}

void applyRulePlain(char *row, const unsigned char *sums, int x_num, const StepTable &table) {
    for (int c = 0; c < x_num; ++c) {
        int block = sums[c] + sums[c + 1] + sums[c + 2];
        row[c] = table.next[row[c] == CELL_ALIVE][block];
    }
}

} // namespace

const StepKernels plainKernels = {verticalSumsPlain, applyRulePlain};
