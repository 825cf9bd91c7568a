// Seeding: a random board at several sizes, the shipped 16 by 16 pattern, and a generated
// board-sized pattern file of 1024 by 1024 cells.

#include "host/seed_cells.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

void seedRandomBench(benchmark::State &state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<char> board(static_cast<std::size_t>(size) * size);
    for (auto _ : state) {
        seedCells(board.data(), size, size, "random(30/100)", "/nowhere/Verdantile.rc");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.size()));
}

void seedFileBench(benchmark::State &state, const std::string &settings, const char *initSpec,
                   int size) {
    std::vector<char> board(static_cast<std::size_t>(size) * size);
    for (auto _ : state) {
        if (!seedCells(board.data(), size, size, initSpec, settings.c_str())) {
            state.SkipWithError("pattern file not found");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(board.size()));
}

void seedSampleBench(benchmark::State &state) {
    seedFileBench(state, VERDANTILE_SAMPLE_PATTERNS "/Verdantile.rc", "file(pulsar-16x16.txt)", 16);
}

void seedLargeFileBench(benchmark::State &state) {
    const int size = 1024;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "verdantile-bench-patterns";
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "large.txt", std::ios::binary);
        out << size << ' ' << size << '\n';
        std::mt19937 random(7);
        std::bernoulli_distribution alive(0.3);
        std::string row(size, CELL_DEAD);
        for (int r = 0; r < size; ++r) {
            for (char &cell : row)
                cell = alive(random) ? CELL_ALIVE : CELL_DEAD;
            out << row << '\n';
        }
    }
    seedFileBench(state, (folder / "Verdantile.rc").string(), "file(large.txt)", size);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

BENCHMARK(seedRandomBench)->RangeMultiplier(4)->Range(16, 1024);
BENCHMARK(seedSampleBench);
BENCHMARK(seedLargeFileBench);
