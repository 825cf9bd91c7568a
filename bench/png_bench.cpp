// The kit's PNG encoder on pictures a snapshot makes: a board of 4-pixel cells, 30 % alive, at
// scales 1 and 8 (scaled rows repeat), and noise, the worst case for its run-only matches. The
// bytes per pixel of the encoded picture are reported with the time.

#include "hostkit/png_encoder.h"
#include "life/board.h"
#include "random_board.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A board of cells side pixels square, live cells dark on a light ground.
std::vector<std::uint32_t> boardPicture(int cellsAcross, int side) {
    const std::vector<char> board = randomBoard(cellsAcross, cellsAcross);
    const int width = cellsAcross * side;
    std::vector<std::uint32_t> pixels(std::size_t(width) * width);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * width + x] =
                board[std::size_t(y / side) * cellsAcross + x / side] == CELL_ALIVE ? 0x203040
                                                                                    : 0xD0E0F0;
    return pixels;
}

void encode(benchmark::State &state, const std::vector<std::uint32_t> &pixels, int width) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        hostkit::PngEncoder encoder{std::uint32_t(width), std::uint32_t(width)};
        bytes = encoder.begin().size();
        for (int y = 0; y < width; ++y)
            bytes += encoder.row(&pixels[std::size_t(y) * width]).size();
        bytes += encoder.end().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(width) * width);
    state.counters["bytes_per_pixel"] = double(bytes) / (double(width) * width);
}

void encodeBoard(benchmark::State &state) {
    const int side = int(state.range(0));
    const int cells = 1024 / side;
    encode(state, boardPicture(cells, side), cells * side);
}

void encodeNoise(benchmark::State &state) {
    std::mt19937 random(7);
    std::vector<std::uint32_t> pixels(std::size_t(1024) * 1024);
    for (std::uint32_t &pixel : pixels)
        pixel = random() & 0xFFFFFF;
    encode(state, pixels, 1024);
}

BENCHMARK(encodeBoard)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeNoise)->Unit(benchmark::kMillisecond);

} // namespace
