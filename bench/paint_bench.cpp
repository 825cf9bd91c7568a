// One paint of the default 16 by 16 board, 30 % alive, through the stand-in: the plug-in's
// rectangles and style fetches, and the stand-in's pixel fills and call log behind them.

#include "host/exports.h"
#include "standin/control.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void paintDefaultBoard(benchmark::State &state) {
    std::string folder = (std::filesystem::temp_directory_path() / "verdantile-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    standin::reset();
    HINSTANCE instance = standin::registerModule(folder + "/Verdantile.so");
    if (beginPlugin(instance) != 0) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    HWND window = standin::windows().front();
    standin::pump();
    for (auto _ : state) {
        InvalidateRect(window, nullptr, TRUE);
        standin::pump();
    }
    state.SetItemsProcessed(state.iterations() * 256);
    endPlugin(instance);
    std::filesystem::remove_all(folder);
}

BENCHMARK(paintDefaultBoard);

} // namespace
