// Seeding: a random board at several sizes (also with a denominator that takes two draws of a
// 15-bit generator), the shipped 16 by 16 pattern, a generated board-sized pattern file of 1024
// by 1024 cells, files in four formats as long as the byte budget of a 1024 by 1024 board (17
// MiB) read to their end, and a sparse 20 GB file on the default board, which the budget cuts.

#include "host/seed_cells.h"
#include "life/pattern_reader.h"
#include "life/random_fill.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// Writes `target` bytes: a head, then the unit repeated (the last one perhaps cut).
void writeHugeFile(const std::filesystem::path &path, const std::string &head,
                   const std::string &unit, std::size_t target) {
    std::string block;
    while (block.size() < (1u << 20))
        block += unit;
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (std::size_t written = head.size(); written < target; written += block.size())
        out.write(block.data(),
                  static_cast<std::streamsize>(std::min(block.size(), target - written)));
}

// Every byte of the file is read, up to the budget: the figure is bytes per second.
void seedHugeFileBench(benchmark::State &state, const std::string &head, const std::string &unit) {
    const int size = 1024;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "verdantile-bench-huge";
    std::filesystem::create_directories(folder);
    writeHugeFile(folder / "huge.txt", head, unit,
                  static_cast<std::size_t>(patternByteBudget(size, size)));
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

// One block placed again and again at the same position: the box stays within the board.
void seedHugeLife105Bench(benchmark::State &state) {
    seedHugeFileBench(state, "#Life 1.05\n", "#P -12 345\n.*.*\n");
}

// 20 GB of zero bytes after a native header: only the budget (1 MiB and 4 KiB) is read.
void seedSparseFileBench(benchmark::State &state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "verdantile-bench-sparse";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "big.txt").string();
    std::ofstream(path, std::ios::binary) << "3 3\n";
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0 || ::ftruncate(fd, off_t(20) * 1000 * 1000 * 1000) != 0)
        state.SkipWithError("cannot make the sparse file");
    if (fd >= 0)
        ::close(fd);
    std::vector<char> board(16 * 16);
    for (auto _ : state) {
        seedCells(board.data(), 16, 16, "file(big.txt)",
                  (folder / "Verdantile.rc").string().c_str());
        benchmark::ClobberMemory();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

BENCHMARK(seedRandomBench)->RangeMultiplier(4)->Range(16, 1024);
BENCHMARK(seedRandomWide15Bench)->Arg(1024);
BENCHMARK(seedSampleBench);
BENCHMARK(seedLargeFileBench);
BENCHMARK(seedHugeNativeBench)->Unit(benchmark::kMillisecond);
BENCHMARK(seedHugeRleBench)->Unit(benchmark::kMillisecond);
BENCHMARK(seedHugeLife106Bench)->Unit(benchmark::kMillisecond);
BENCHMARK(seedHugeLife105Bench)->Unit(benchmark::kMillisecond);
BENCHMARK(seedSparseFileBench)->Unit(benchmark::kMillisecond);
