// Seeding: a random board at several sizes (also with a denominator that takes two draws of a
// 15-bit generator), the shipped 16 by 16 pattern, a generated board-sized pattern file of 1024
// by 1024 cells, and 100 MB files in three formats read to their end onto a 1024 by 1024 board.

#include "host/seed_cells.h"
#include "life/random_fill.h"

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

std::uint32_t state15 = 1;
int draw15() { // msvcrt's rand()
    state15 = state15 * 214013u + 2531011u;
    return static_cast<int>((state15 >> 16) & 0x7fff);
}

// random(30000/100000) on a 15-bit generator: two draws per cell.
void seedRandomWide15Bench(benchmark::State &state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<char> board(static_cast<std::size_t>(size) * size);
    for (auto _ : state) {
        fillRandom(board.data(), size, size, "30000/100000", RandomGenerator{draw15, 32767});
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

// Writes about 100 MB: a head, then the unit repeated.
void writeHugeFile(const std::filesystem::path &path, const std::string &head,
                   const std::string &unit) {
    constexpr std::size_t target = 100u << 20;
    std::string block;
    while (block.size() < (1u << 20))
        block += unit;
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (std::size_t written = 0; written < target; written += block.size())
        out << block;
}

// Every byte of the file is read: the figure is bytes per second.
void seedHugeFileBench(benchmark::State &state, const std::string &head, const std::string &unit) {
    const int size = 1024;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "verdantile-bench-huge";
    std::filesystem::create_directories(folder);
    writeHugeFile(folder / "huge.txt", head, unit);
    const std::string settings = (folder / "Verdantile.rc").string();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(folder / "huge.txt"));
    std::vector<char> board(static_cast<std::size_t>(size) * size);
    for (auto _ : state) {
        if (!seedCells(board.data(), size, size, "file(huge.txt)", settings.c_str())) {
            state.SkipWithError("pattern file not read");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void seedHugeNativeBench(benchmark::State &state) {
    seedHugeFileBench(state, "1024 1024\n",
                      std::string(63, '#') + "\n" + std::string(63, '.') + "\n");
}

// Dead runs and row ends never leave the box's rules, so the reader goes on to the end.
void seedHugeRleBench(benchmark::State &state) {
    seedHugeFileBench(state, "x = 1024, y = 1024\n", "12b3b$\n");
}

void seedHugeLife106Bench(benchmark::State &state) {
    seedHugeFileBench(state, "#Life 1.06\n", "-12 345\n");
}

} // namespace

BENCHMARK(seedRandomBench)->RangeMultiplier(4)->Range(16, 1024);
BENCHMARK(seedRandomWide15Bench)->Arg(1024);
BENCHMARK(seedSampleBench);
BENCHMARK(seedLargeFileBench);
BENCHMARK(seedHugeNativeBench)->Unit(benchmark::kMillisecond);
BENCHMARK(seedHugeRleBench)->Unit(benchmark::kMillisecond);
BENCHMARK(seedHugeLife106Bench)->Unit(benchmark::kMillisecond);
