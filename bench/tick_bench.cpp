// One timer tick of the running plug-in as verdantile-shell sees it: the generation, the paint
// into the stand-in's pixels, and one terminal frame of the window written with the shell's
// renderer, with the stand-in's call log off as in the shell. Each tick starts from a board
// freshly seeded 30 % alive (the default random start), outside the timing.

#include "plugin_start.h"
#include "render.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/screen.h"

#include <cstddef>
#include <fstream>
#include <string>

namespace {

void tick(benchmark::State &state) {
    const int cells = int(state.range(0));
    const int cellSize = int(state.range(1));
    TempFolder folder;
    std::ofstream(folder.file("Verdantile.rc"))
        << "verdantile.x_num: " << cells << "\nverdantile.y_num: " << cells
        << "\nverdantile.cell_width: " << cellSize << "\nverdantile.cell_height: " << cellSize
        << "\n";
    StartedPlugin plugin = startPlugin(state, folder);
    if (!plugin.window)
        return;
    std::size_t frameBytes = 0;
    for (auto _ : state) {
        // A fresh random board each time, so every tick steps and paints a board of the same
        // density rather than one that has died down.
        state.PauseTiming();
        standin::broadcast("@Verdantile.reset");
        state.ResumeTiming();
        standin::advance(1000); // one tick of the default period, and its paint
        std::string frame = renderPixels(standin::surface(plugin.window), 0, 0);
        frameBytes = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["frame_bytes"] = double(frameBytes);
    state.SetItemsProcessed(state.iterations() * cells * cells);
    endPlugin(plugin.instance);
}

//                            cells  pixels per cell
BENCHMARK(tick)->Args({16, 4})->Args({256, 2})->Args({512, 1})->Unit(benchmark::kMillisecond);

} // namespace
