// The generation step at several board sizes, as shipped and with each kernel forced, with the
// literal scatter step and a board-sized copy (the floor) in the same run, so each figure reads
// as a ratio to the others. A kernel this processor lacks is reported as skipped.
//
// Boards start 30 % alive. They evolve while being stepped, so every 64 generations the start
// board is copied back in; that copy is timed too, costing 1/64 of the floor per generation.

#include "life/step.h"
#include "random_board.h"
#include "reference_step.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int RESTORE_EVERY = 64;

template <typename Step> void runSteps(benchmark::State &state, const char *ruleText, Step step) {
    const int size = static_cast<int>(state.range(0));
    const std::vector<char> start = randomBoard(size, size);
    std::vector<char> board = start;
    std::vector<unsigned char> counts(countsBytes(size, size));
    LifeRule rule;
    parseRule(ruleText, rule);
    int generation = 0;
    for (auto _ : state) {
        step(board.data(), counts.data(), size, size, rule);
        benchmark::ClobberMemory();
        if (++generation == RESTORE_EVERY) {
            std::memcpy(board.data(), start.data(), board.size());
            generation = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.size()));
}

void stepBench(benchmark::State &state, const char *ruleText) {
    runSteps(state, ruleText, stepBoard);
}

void kernelStepBench(benchmark::State &state, StepKernel kernel, const char *ruleText) {
    if (!forceStepKernel(kernel)) {
        state.SkipWithError("this processor lacks the kernel's instructions");
        return;
    }
    runSteps(state, ruleText, stepBoard);
    unforceStepKernel();
}

void referenceStepBench(benchmark::State &state, const char *ruleText) {
    runSteps(state, ruleText, referenceStep);
}

void floorCopyBench(benchmark::State &state) {
    const int size = static_cast<int>(state.range(0));
    const std::vector<char> source = randomBoard(size, size);
    // Half a page apart: some memcpy implementations slow down by an order of magnitude when
    // source and target sit at nearly the same offset within a 4 KiB page, and the floor should
    // be the fast copy.
    std::vector<char> buffer(source.size() + 4096);
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(source.data()) % 4096;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(buffer.data()) % 4096;
    char *target = buffer.data() + (from + 2048 + 4096 - at) % 4096;
    for (auto _ : state) {
        std::memcpy(target, source.data(), source.size());
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

// Square boards 64, 256, 1024 and 4096 cells wide, and 8192, whose board (64 MiB) lives in
// memory rather than in any cache.
void boardSizes(benchmark::internal::Benchmark *b) {
    b->RangeMultiplier(4)->Range(64, 4096)->Arg(8192);
}

} // namespace

BENCHMARK(floorCopyBench)->Apply(boardSizes);
BENCHMARK_CAPTURE(stepBench, classic, "23/3")->Apply(boardSizes);
BENCHMARK_CAPTURE(stepBench, birthOnZero, "23/03")->Apply(boardSizes);
BENCHMARK_CAPTURE(kernelStepBench, avx512Classic, STEP_KERNEL_AVX512, "23/3")->Apply(boardSizes);
BENCHMARK_CAPTURE(kernelStepBench, avx512BirthOnZero, STEP_KERNEL_AVX512, "23/03")
    ->Apply(boardSizes);
BENCHMARK_CAPTURE(kernelStepBench, avx2Classic, STEP_KERNEL_AVX2, "23/3")->Apply(boardSizes);
BENCHMARK_CAPTURE(kernelStepBench, avx2BirthOnZero, STEP_KERNEL_AVX2, "23/03")->Apply(boardSizes);
BENCHMARK_CAPTURE(kernelStepBench, sse2Classic, STEP_KERNEL_SSE2, "23/3")->Apply(boardSizes);
BENCHMARK_CAPTURE(kernelStepBench, plainClassic, STEP_KERNEL_PLAIN, "23/3")->Apply(boardSizes);
BENCHMARK_CAPTURE(referenceStepBench, classic, "23/3")->Apply(boardSizes);
BENCHMARK_CAPTURE(referenceStepBench, birthOnZero, "23/03")->Apply(boardSizes);
