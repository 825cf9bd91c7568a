#pragma once

#include "life/board.h"
#include "life/rule.h"

// One generation on the torus, in place. counts is scratch of countsBytes(x_num, y_num) bytes;
// nothing is allocated. The kernel is the fastest this processor runs, or the one forced.
void stepBoard(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule);

// The kernels, slowest first; each gives the same board, cell for cell.
enum StepKernel {
    STEP_KERNEL_PLAIN, // the portable one, and the fallback of all others
    STEP_KERNEL_SSE2,
    STEP_KERNEL_AVX2,
    STEP_KERNEL_AVX512, // bit-sliced; 64-bit x86 only
    STEP_KERNEL_COUNT
};

const char *stepKernelName(StepKernel kernel);
// Built into this program and offered by the processor it runs on.
bool stepKernelRuns(StepKernel kernel);
// What stepBoard takes for a board of this size: the one forced, or else the fastest here.
StepKernel stepKernelFor(int x_num, int y_num);
// For tests and timings: stepBoard takes kernel from now on. False, and nothing changes, when
// it cannot run here. unforceStepKernel goes back to the fastest.
bool forceStepKernel(StepKernel kernel);
void unforceStepKernel();
