// The desktop view's costs on a real X server ($DISPLAY; skipped without one). desktopTick/1: one
// generation of a 512 by 512 board of 1-pixel cells, its paint, and the picture sent to the
// server (shared memory where the server offers it), up to the server's having carried it out.
// Idle: verdantile-shell itself on the display at the default 1 s ticks, its processor time
// over a few seconds of wall time as the kernel counts it.
#include "desktop.h"
#include "plugin_start.h"
#include "standin/clock.h"
#include "standin/input.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool displaySet() {
    const char *display = std::getenv("DISPLAY");
    return display && *display;
}

void desktopTick(benchmark::State &state) {
    std::string error;
    if (!displaySet() || !desktop::open("", error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    TempFolder folder;
    std::ofstream(folder.file("Verdantile.rc"))
        << "verdantile.x_num: 512\nverdantile.y_num: 512\nverdantile.cell_width: 1\n"
           "verdantile.cell_height: 1\n";
    StartedPlugin plugin = startPlugin(state, folder);
    if (plugin.window) {
        desktop::follow();
        desktop::roundTrip();
        const bool send = state.range(0) != 0;
        for (auto _ : state) {
            state.PauseTiming();
            standin::broadcast("@Verdantile.reset"); // a board of the default density each time
            state.ResumeTiming();
            standin::advance(1000);
            standin::pump();
            if (send) {
                desktop::follow();
                desktop::roundTrip();
            }
        }
        state.SetItemsProcessed(state.iterations() * 512 * 512);
        endPlugin(plugin.instance);
    }
    desktop::close();
}
// desktopTick/0 leaves the picture unsent: the share of the generation and the paint.
BENCHMARK(desktopTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Processor time of a child between two moments, from /proc (user and system clock ticks).
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

void desktopIdle(benchmark::State &state) {
    if (!displaySet()) {
        state.SkipWithError("no display");
        return;
    }
    using namespace std::chrono_literals;
    const auto span = std::chrono::seconds(state.range(0));
    double percent = 0;
    for (auto _ : state) {
        int input[2];
        if (pipe(input) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        TempFolder folder;
        std::filesystem::copy_file(std::filesystem::path(VERDANTILE_PLUGIN_DIR) / "Verdantile.so",
                                   folder.path() / "Verdantile.so");
        pid_t pid = fork();
        if (pid == 0) {
            dup2(input[0], 0);
            close(input[1]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(VERDANTILE_SHELL, VERDANTILE_SHELL, "--plugin",
                  (folder.path() / "Verdantile.so").c_str(), "--desktop",
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        close(input[0]);
        std::this_thread::sleep_for(1s); // past the start
        const double before = cpuSeconds(pid);
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(span);
        const double after = cpuSeconds(pid);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        close(input[1]); // the end of input ends the run
        int status = 0;
        waitpid(pid, &status, 0);
        if (before < 0 || after < 0) {
            state.SkipWithError("cannot read the shell's processor time");
            return;
        }
        percent = 100.0 * (after - before) / wall;
    }
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(desktopIdle)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
