// Which kernel stepBoard takes: by default the fastest the processor offers, asked here of the
// processor independently of the engine; forcing takes exactly the kernel asked for, refuses
// one that cannot run, and undoing it goes back to the fastest. That each forced kernel also
// steps correctly is in the tests over every step path.

#include "life/step.h"

#include <gtest/gtest.h>

namespace {

StepKernel fastestOffered() {
#if defined(__i386__) || defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return STEP_KERNEL_AVX2;
    if (__builtin_cpu_supports("sse2"))
        return STEP_KERNEL_SSE2;
#endif
    return STEP_KERNEL_PLAIN;
}

TEST(StepDispatchTest, TakesTheFastestKernelTheProcessorOffers) {
    EXPECT_STREQ(stepKernelName(stepKernelInUse()), stepKernelName(fastestOffered()));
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
            EXPECT_EQ(stepKernelInUse(), kernel);
        }
        // Neither a kernel out of range nor undoing twice disturbs anything.
        EXPECT_FALSE(forceStepKernel(STEP_KERNEL_COUNT));
        EXPECT_STREQ(stepKernelName(STEP_KERNEL_COUNT), "none");
        if (stepKernelRuns(kernel)) {
            EXPECT_EQ(stepKernelInUse(), kernel);
        }
        unforceStepKernel();
        unforceStepKernel();
        EXPECT_EQ(stepKernelInUse(), fastestOffered());
    }
}

} // namespace
