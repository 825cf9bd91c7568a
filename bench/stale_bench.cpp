// What watching for a stale board costs per generation, beside stepBench: one board hash, and
// the watch itself, which hashes fourteen boards in every 128 generations. The watched board
// gets a new generation number written into its first bytes each time, so it never repeats and
// the watch never stops hashing.

#include "life/stale.h"
#include "random_board.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void hashBench(benchmark::State &state) {
    const int size = int(state.range(0));
    const std::vector<char> board = randomBoard(size, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(hashCells(board.data(), board.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.size()));
}

void hashPlainBench(benchmark::State &state) {
    const int size = int(state.range(0));
    const std::vector<char> board = randomBoard(size, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(hashCellsPlain(board.data(), board.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.size()));
}

void staleWatchBench(benchmark::State &state) {
    const int size = int(state.range(0));
    std::vector<char> board = randomBoard(size, size);
    StaleWatch watch;
    resetStaleWatch(watch);
    std::uint64_t generation = 0;
    for (auto _ : state) {
        ++generation;
        std::memcpy(board.data(), &generation, sizeof generation);
        benchmark::DoNotOptimize(staleAfterStep(watch, board.data(), board.size(), 1000));
        benchmark::ClobberMemory();
    }
    if (watch.repeating)
        state.SkipWithError("the watched board was taken for a repeating one");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.size()));
}

void boardSizes(benchmark::internal::Benchmark *b) {
    b->RangeMultiplier(4)->Range(16, 4096);
}

} // namespace

BENCHMARK(hashBench)->Apply(boardSizes);
BENCHMARK(hashPlainBench)->Apply(boardSizes);
BENCHMARK(staleWatchBench)->Apply(boardSizes);
