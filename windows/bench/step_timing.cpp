// verdantile-step-timing.exe: the life engine's step as the 32-bit DLL runs it (the kernel it
// picks, and each kernel forced in turn), the literal reference step and a board-sized copy, timed
// in the same run at three board sizes, each figure per generation and as a ratio to the others.
// Google Benchmark is not built for mingw, so this is a small timer of our own: each figure is
// the best of a few rounds, each round as many generations as fill a fifth of a second.
//
// Boards start 30 % alive and evolve while stepped, so every 64 generations the start board is
// copied back in, as the Linux benchmark does; that copy is timed too.
#include "life/board.h"
#include "life/rule.h"
#include "life/step.h"
#include "reference_step.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int RESTORE_EVERY = 64;
constexpr int ROUNDS = 3;
constexpr double ROUND_SECONDS = 0.2;

using StepFunction = void (*)(Board, NeighbourCounts, int, int, const LifeRule &);

double seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

std::vector<char> randomBoard(int size) {
    std::mt19937 random(12345);
    std::bernoulli_distribution alive(0.3);
    std::vector<char> board(std::size_t(size) * std::size_t(size));
    for (char &cell : board)
        cell = alive(random) ? CELL_ALIVE : CELL_DEAD;
    return board;
}

// Seconds per call of work, the best of the rounds.
template <typename Work> double bestTime(Work work) {
    double best = 1e30;
    for (int round = 0; round < ROUNDS; ++round) {
        long calls = 0;
        const double start = seconds();
        double elapsed = 0;
        do {
            work();
            ++calls;
            elapsed = seconds() - start;
        } while (elapsed < ROUND_SECONDS || calls < 3);
        best = std::min(best, elapsed / double(calls));
    }
    return best;
}

double stepTime(StepFunction step, int size) {
    const std::vector<char> start = randomBoard(size);
    std::vector<char> board = start;
    std::vector<unsigned char> counts(countsBytes(size, size));
    LifeRule rule;
    parseRule("23/3", rule);
    int generation = 0;
    return bestTime([&] {
        step(board.data(), counts.data(), size, size, rule);
        if (++generation == RESTORE_EVERY) {
            std::memcpy(board.data(), start.data(), board.size());
            generation = 0;
        }
    });
}

double copyTime(int size) {
    const std::vector<char> source = randomBoard(size);
    // Half a page apart, clear of the 4 KiB aliasing that slows some copies down.
    std::vector<char> buffer(source.size() + 4096);
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(source.data()) % 4096;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(buffer.data()) % 4096;
    char *volatile target = buffer.data() + (from + 2048 + 4096 - at) % 4096;
    return bestTime([&] { std::memcpy(target, source.data(), source.size()); });
}

void printTime(double secondsPerCall) {
    if (secondsPerCall < 1e-3)
        std::printf(" %9.2f us", secondsPerCall * 1e6);
    else
        std::printf(" %9.2f ms", secondsPerCall * 1e3);
}

} // namespace

int main() {
    std::printf("step kernel picked at 1024 by 1024: %s\n",
                stepKernelName(stepKernelFor(1024, 1024)));
    std::printf("%-10s %12s %12s", "board", "copy", "step");
    for (int k = STEP_KERNEL_COUNT - 1; k >= STEP_KERNEL_PLAIN; --k)
        std::printf(" %12s", stepKernelName(static_cast<StepKernel>(k)));
    std::printf(" %12s %9s %9s\n", "reference", "ref/step", "step/copy");
    for (int size : {256, 1024, 4096}) {
        const double copy = copyTime(size);
        const double step = stepTime(stepBoard, size);
        char name[32];
        std::snprintf(name, sizeof name, "%dx%d", size, size);
        std::printf("%-10s", name);
        printTime(copy);
        printTime(step);
        // Each kernel through stepBoard with it forced; one this build or processor lacks
        // shows as a dash.
        for (int k = STEP_KERNEL_COUNT - 1; k >= STEP_KERNEL_PLAIN; --k) {
            if (forceStepKernel(static_cast<StepKernel>(k)))
                printTime(stepTime(stepBoard, size));
            else
                std::printf(" %12s", "-");
            unforceStepKernel();
        }
        const double reference = stepTime(referenceStep, size);
        printTime(reference);
        std::printf(" %9.1f %9.2f\n", reference / step, step / copy);
        std::fflush(stdout);
    }
    return 0;
}
