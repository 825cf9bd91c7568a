// One generation on the torus without the scatter: for each row, the live cells of each column
// over the row and its two wrapped neighbours are summed into a scratch row with a one-cell
// halo for the column wrap; three adjacent sums give the live count of each cell's 3x3 block,
// and a table built from the rule maps (alive, block count) to the new cell. On boards one cell
// wide or high the wrapped neighbours are the cell itself, so it counts itself as the torus rule
// says. The row order is in step_rows.h, the rule's forms in step_table.cpp, the per-row work in
// one file per kernel.
//
// Here the kernel is picked: the fastest that the processor offers for the board's width,
// unless a test or a timing forced one. Asking the processor costs a load once the runtime has read
// it, so it is asked on every generation rather than remembered.

#include "life/step.h"

#include "life/step_kernels.h"

namespace {

bool always() {
    return true;
}

bool anyBoard(int, int) {
    return true;
}

#if VERDANTILE_STEP_AVX512
// The bit-sliced kernel pays for packing each row; narrower than this (measured) the AVX2
// kernel is faster.
constexpr int BITSLICE_MIN_WIDTH = 384;

bool wideBoard(int x_num, int) {
    return x_num >= BITSLICE_MIN_WIDTH;
}
#endif

struct KernelRow {
    const char *name;
    void (*step)(Board, NeighbourCounts, int, int, const LifeRule &);
    bool (*runs)();
    bool (*fastFor)(int x_num, int y_num); // the kernel beats the ones below it on this board
};

// clang-format off
const KernelRow kernelTable[STEP_KERNEL_COUNT] = {
    // name    step             runs             fastFor
    {"plain",  stepBoardPlain,  always,          anyBoard},
#if VERDANTILE_STEP_X86
    {"sse2",   stepBoardSse2,   sse2Supported,   anyBoard},
    {"avx2",   stepBoardAvx2,   avx2Supported,   anyBoard},
#else
    {"sse2",   nullptr,         nullptr,         nullptr},
    {"avx2",   nullptr,         nullptr,         nullptr},
#endif
#if VERDANTILE_STEP_AVX512
    {"avx512", stepBoardAvx512, avx512Supported, wideBoard},
#else
    {"avx512", nullptr,         nullptr,         nullptr},
#endif
};
// clang-format on

// STEP_KERNEL_COUNT when none is forced.
StepKernel forcedKernel = STEP_KERNEL_COUNT;

bool validKernel(StepKernel kernel) {
    return kernel >= STEP_KERNEL_PLAIN && kernel < STEP_KERNEL_COUNT;
}

} // namespace

#if VERDANTILE_STEP_X86
bool sse2Supported() {
#if defined(__SSE2__)
    return true; // the whole build assumes it (every x86-64 has it)
#else
    // A 32-bit shell may run on a processor without it.
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
#endif
}

bool avx2Supported() {
    // The runtime's answer also requires the system to save the 256-bit registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
#endif

#if VERDANTILE_STEP_AVX512
bool avx512Supported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
#endif

const char *stepKernelName(StepKernel kernel) {
    return validKernel(kernel) ? kernelTable[kernel].name : "none";
}

bool stepKernelRuns(StepKernel kernel) {
    return validKernel(kernel) && kernelTable[kernel].runs && kernelTable[kernel].runs();
}

StepKernel stepKernelFor(int x_num, int y_num) {
    if (forcedKernel != STEP_KERNEL_COUNT)
        return forcedKernel;
    int best = STEP_KERNEL_COUNT - 1;
    while (best > STEP_KERNEL_PLAIN && !(stepKernelRuns(static_cast<StepKernel>(best)) &&
                                         kernelTable[best].fastFor(x_num, y_num)))
        --best;
    return static_cast<StepKernel>(best);
}

bool forceStepKernel(StepKernel kernel) {
    if (!stepKernelRuns(kernel))
        return false;
    forcedKernel = kernel;
    return true;
}

void unforceStepKernel() {
    forcedKernel = STEP_KERNEL_COUNT;
}

void stepBoard(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule) {
    kernelTable[stepKernelFor(x_num, y_num)].step(board, counts, x_num, y_num, rule);
}
