// One timer tick of the running plug-in as verdantile-shell sees it: the generation, the paint
// into the stand-in's pixels, and one terminal frame of the window written with the shell's
// renderer, with the stand-in's call log off as in the shell. Each tick starts from a board
// freshly seeded 30 % alive (the default random start), outside the timing.

#include "host/exports.h"
#include "render.h"
#include "standin/control.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void tick(benchmark::State &state) {
    const int cells = int(state.range(0));
    const int cellSize = int(state.range(1));
    std::string folder = (std::filesystem::temp_directory_path() / "verdantile-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    std::ofstream(folder + "/Verdantile.rc")
        << "verdantile.x_num: " << cells << "\nverdantile.y_num: " << cells
        << "\nverdantile.cell_width: " << cellSize << "\nverdantile.cell_height: " << cellSize
        << "\n";
    standin::reset();
    HINSTANCE instance = standin::registerModule(folder + "/Verdantile.so");
    if (beginPlugin(instance) != 0) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    HWND window = standin::windows().front();
    standin::pump();
    std::size_t frameBytes = 0;
    for (auto _ : state) {
        // A fresh random board each time, so every tick steps and paints a board of the same
        // density rather than one that has died down.
        state.PauseTiming();
        standin::broadcast("@Verdantile.reset");
        state.ResumeTiming();
        standin::advance(1000); // one tick of the default period, and its paint
        std::string frame = renderPixels(standin::surface(window), 0, 0);
        frameBytes = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["frame_bytes"] = double(frameBytes);
    state.SetItemsProcessed(state.iterations() * cells * cells);
    endPlugin(instance);
    std::filesystem::remove_all(folder);
}

//                            cells  pixels per cell
BENCHMARK(tick)->Args({16, 4})->Args({256, 2})->Args({512, 1})->Unit(benchmark::kMillisecond);

} // namespace
