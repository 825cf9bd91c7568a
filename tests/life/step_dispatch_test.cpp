// Which kernel stepBoard takes: by default the fastest the processor offers for the board,
// asked here of the processor independently of the engine; forcing takes exactly the kernel asked
// for, refuses one that cannot run, and undoing it goes back to the fastest. That each forced
// kernel also steps correctly is in the tests over every step path.

#include "life/step.h"

#include <gtest/gtest.h>

namespace {

// The bit-sliced kernel only from this width on; narrower boards take AVX2.
constexpr int WIDE = 384;

StepKernel fastestOffered(int x_num = WIDE) {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_cpu_init();
#if defined(__x86_64__)
    if (x_num >= WIDE && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return STEP_KERNEL_AVX512;
#endif
    if (__builtin_cpu_supports("avx2"))
        return STEP_KERNEL_AVX2;
    if (__builtin_cpu_supports("sse2"))
        return STEP_KERNEL_SSE2;
#endif
    return STEP_KERNEL_PLAIN;
}

TEST(StepDispatchTest, TakesTheFastestKernelTheProcessorOffers) {
    // Width decides between the two widest kernels, height never.
    const int shapes[][2] = {{WIDE, 1}, {WIDE - 1, 1000}, {1, 1}, {8192, 8192}, {64, 64}};
    for (const auto &shape : shapes)
        EXPECT_STREQ(stepKernelName(stepKernelFor(shape[0], shape[1])),
                     stepKernelName(fastestOffered(shape[0])))
            << shape[0] << "x" << shape[1];
    for (int k = STEP_KERNEL_PLAIN; k <= fastestOffered(); ++k)
        EXPECT_TRUE(stepKernelRuns(static_cast<StepKernel>(k))) << k;
    for (int k = fastestOffered() + 1; k < STEP_KERNEL_COUNT; ++k)
        EXPECT_FALSE(stepKernelRuns(static_cast<StepKernel>(k))) << k;
}

TEST(StepDispatchTest, ForcingTakesEachKernelInTurnAndUndoes) {
    for (int k = STEP_KERNEL_PLAIN; k < STEP_KERNEL_COUNT; ++k) {
        const StepKernel kernel = static_cast<StepKernel>(k);
        SCOPED_TRACE(stepKernelName(kernel));
        ASSERT_EQ(forceStepKernel(kernel), stepKernelRuns(kernel));
        if (stepKernelRuns(kernel)) {
            EXPECT_EQ(stepKernelFor(1, 1), kernel);
        }
        // Neither a kernel out of range nor undoing twice disturbs anything.
        EXPECT_FALSE(forceStepKernel(STEP_KERNEL_COUNT));
        EXPECT_STREQ(stepKernelName(STEP_KERNEL_COUNT), "none");
        if (stepKernelRuns(kernel)) {
            EXPECT_EQ(stepKernelFor(1, 1), kernel);
        }
        unforceStepKernel();
        unforceStepKernel();
        EXPECT_EQ(stepKernelFor(1, 1), fastestOffered(1));
        EXPECT_EQ(stepKernelFor(WIDE, 1), fastestOffered(WIDE));
    }
}

} // namespace
