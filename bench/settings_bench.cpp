// The fourteen writes of a stop on a large settings file (the entries first, then padding
// comment lines up to the size): in one batch, as verdantile-shell stops the plug-in, and each
// as a save of its own. Every iteration changes all fourteen values, so every save rewrites.
// And the fifteen reads of a start, in one batch as verdantile-shell starts the plug-in, on a
// file of lines without a colon, which once cost time growing with the square of the size.

#include "host/platform.h"
#include "standin/control.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char *const WRITTEN_KEYS[] = {
    "verdantile.x:",
    "verdantile.y:",
    "verdantile.x_padding:",
    "verdantile.y_padding:",
    "verdantile.x_num:",
    "verdantile.y_num:",
    "verdantile.cell_width:",
    "verdantile.cell_height:",
    "verdantile.step_interval:",
    "verdantile.snap_to_edge:",
    "verdantile.always_on_top:",
    "verdantile.base_style:",
    "verdantile.life_style:",
    "verdantile.init:",
};

struct LargeSettings {
    std::filesystem::path folder;
    std::string path;
    LargeSettings(std::size_t megabytes, const std::string &padding) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        path = (folder / "Verdantile.rc").string();
        std::ofstream out(path, std::ios::binary);
        for (const char *key : WRITTEN_KEYS)
            out << key << " 0\n";
        for (std::size_t i = 0; i < megabytes * 10000; ++i)
            out << padding;
    }
    ~LargeSettings() { std::filesystem::remove_all(folder); }
};

void writeAll(const std::string &path, int value) {
    for (int i = 0; i < 10; ++i)
        WriteInt(path.c_str(), WRITTEN_KEYS[i], value);
    WriteBool(path.c_str(), WRITTEN_KEYS[10], value % 2 != 0);
    const std::string text = std::to_string(value);
    for (int i = 11; i < 14; ++i)
        WriteString(path.c_str(), WRITTEN_KEYS[i], text.c_str());
}

void stopSaveBench(benchmark::State &state, bool batch) {
    LargeSettings file(std::size_t(state.range(0)), "# " + std::string(97, 'x') + "\n");
    standin::reset();
    int value = 1;
    for (auto _ : state) {
        if (batch)
            standin::beginSettingsBatch();
        writeAll(file.path, value++);
        if (batch && !standin::commitSettingsBatch().empty()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(std::filesystem::file_size(file.path)));
    standin::reset();
}

void stopSaveBatchBench(benchmark::State &state) {
    stopSaveBench(state, true);
}
void stopSaveEachBench(benchmark::State &state) {
    stopSaveBench(state, false);
}

void startReadBench(benchmark::State &state) {
    LargeSettings file(std::size_t(state.range(0)), std::string(99, 'x') + "\n");
    standin::reset();
    for (auto _ : state) {
        standin::beginSettingsBatch();
        for (const char *key : WRITTEN_KEYS)
            benchmark::DoNotOptimize(ReadString(file.path.c_str(), key, ""));
        benchmark::DoNotOptimize(ReadString(file.path.c_str(), "verdantile.variation:", ""));
        standin::commitSettingsBatch();
    }
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(std::filesystem::file_size(file.path)));
    standin::reset();
}

} // namespace

// Sizes in MB.
BENCHMARK(startReadBench)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(stopSaveBatchBench)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(stopSaveEachBench)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
