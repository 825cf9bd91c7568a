// Telling when a board has gone stale: empty, still, or repeating with a period of at most
// STALE_PERIOD_MAX generations. The watch keeps a fixed record and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int STALE_PERIOD_MAX = 64;
constexpr int STALE_ROUND = 128;       // generations per round of hashes
constexpr int STALE_ROUND_HASHES = 14; // boards hashed per round

struct StaleHash {
    std::uint64_t generation;
    std::uint64_t hash;
};

struct StaleWatch {
    std::uint64_t generation; // generations stepped since the board was seeded
    StaleHash round[STALE_ROUND_HASHES];
    int hashes; // entries of round filled in this round
    // Once a board repeats it repeats for good (the step is deterministic), so nothing more is
    // hashed until the next seeding.
    bool repeating;
    std::uint64_t since; // the first hashed generation known to repeat
};

// For a freshly seeded board.
void resetStaleWatch(StaleWatch &watch);

// Called after each generation with the board it produced. True when the board has been
// repeating for at least limit generations; a limit of 0 or less watches nothing.
bool staleAfterStep(StaleWatch &watch, const char *cells, std::size_t count, int limit);

// A 64-bit hash of the bytes, sensitive to where each byte lies: the SSE2 path where the build
// has SSE2, else the plain one. Both give the same hash and are exposed to be tested.
std::uint64_t hashCells(const char *cells, std::size_t count);
std::uint64_t hashCellsPlain(const char *cells, std::size_t count);
#if defined(__SSE2__)
std::uint64_t hashCellsSse2(const char *cells, std::size_t count);
#endif
