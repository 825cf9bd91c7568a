// The writes of a stop on a large settings file (the entries first, then padding comment lines
// up to the size): in one batch, as verdantile-shell stops the plug-in, and each as a save of
// its own. Every iteration changes all the written values, so every save rewrites. And the
// reads of a start, in one batch as verdantile-shell starts the plug-in, on a
// file of lines without a colon, which once cost time growing with the square of the size.

#include "default_settings.h"
#include "platform/platform.h"
#include "standin/process.h"
#include "standin/settings.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct LargeSettings {
    TempFolder folder;
    std::string path = folder.file("Verdantile.rc");
    LargeSettings(std::size_t megabytes, const std::string &padding) {
        std::ofstream out(path, std::ios::binary);
        for (const DefaultSetting &setting : defaultSettings)
            out << setting.key << " 0\n";
        for (std::size_t i = 0; i < megabytes * 10000; ++i)
            out << padding;
    }
};

void writeAll(const std::string &path, int value) {
    const std::string text = std::to_string(value);
    for (const DefaultSetting &setting : defaultSettings) {
        if (std::strcmp(setting.type, "Int") == 0)
            WriteInt(path.c_str(), setting.key, value);
        else if (std::strcmp(setting.type, "Bool") == 0)
            WriteBool(path.c_str(), setting.key, value % 2 != 0);
        else
            WriteString(path.c_str(), setting.key, text.c_str());
    }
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
        for (const DefaultSetting &setting : defaultSettings)
            benchmark::DoNotOptimize(ReadString(file.path.c_str(), setting.key, ""));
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
