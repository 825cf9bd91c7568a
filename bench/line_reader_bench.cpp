// The shell's line reader on one long line, from a file: time per byte stays flat from a short
// line to one far past the limit (refused and dropped as it streams), so reading is linear.
// Many short lines show the cost per line.

#include "line_reader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string inputFile(const std::string &name, const std::string &line, std::size_t repeats) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < repeats; ++i)
        out << line << '\n';
    return path;
}

void readFile(benchmark::State &state, const std::string &path) {
    std::size_t lines = 0;
    for (auto _ : state) {
        LineReader reader;
        reader.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        reader.onTooLong = [] {};
        while (fillLines(reader)) {
            while (std::optional<std::string> line = nextLine(reader))
                ++lines;
        }
        close(reader.fd);
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void longLineBench(benchmark::State &state) {
    const std::size_t length = std::size_t(state.range(0));
    const std::string path =
        inputFile("verdantile-bench-long-line.txt", "#" + std::string(length - 1, 'x'), 1);
    readFile(state, path);
    std::filesystem::remove(path);
}

void shortLinesBench(benchmark::State &state) {
    const std::string path = inputFile("verdantile-bench-short-lines.txt", "wait 1000", 1 << 20);
    readFile(state, path);
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(longLineBench)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(shortLinesBench)->Unit(benchmark::kMillisecond);
