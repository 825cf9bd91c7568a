// A board is stale once it equals itself some d <= 64 generations later: from then on it
// repeats with a period dividing d (an empty or still board has period 1). Hashing every board
// would cost about half a step, so the watch hashes sixteen boards in each round of 128
// generations (the first board after seeding starts the first round), at offsets chosen so that
// every distance from 1 to 64 lies between two of them: a run of nine (offsets 0 to 8), then
// every eighth up to 64. A distance d is 8j - i for an offset i of the run and an offset 8j of
// the rest, so a board with period p <= 64 shows two equal hashes p apart within the first round
// that starts inside its repetition; a board with a longer period never shows two, since hashes
// are compared only within a round and all of a round's lie within 64 generations. The
// repetition is counted from the earlier board of the pair: never before it began, and at most
// a round and 64 generations after.
//
// The hash takes eight 8-byte words at a time into eight independent lanes, so the multiplier
// never waits on itself. Each lane's round is a bijection of its state, so boards that differ in
// the words of one lane only always hash apart.

#include "life/stale.h"

#include <cstring>

namespace {

constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15u; // odd, so multiplying is a bijection
constexpr int LANES = 8;
constexpr std::size_t LANE_BYTES = 8;

std::uint64_t rotateLeft(std::uint64_t value, int bits) {
    return value << bits | value >> (64 - bits);
}

std::uint64_t loadWord(const char *bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The rotation brings the high bits, where a multiply moves every change, back to the low ones.
std::uint64_t absorb(std::uint64_t state, std::uint64_t word) {
    return rotateLeft((state ^ word) * MULTIPLIER, 29);
}

// The final mix of MurmurHash3: every input bit reaches every output bit.
std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53u;
    h ^= h >> 33;
    return h;
}

bool hashedOffset(std::uint64_t offset) {
    return offset <= 8 || (offset <= STALE_PERIOD_MAX && offset % 8 == 0);
}

// True, with the watch marked, when the hash equals one taken earlier in this round.
bool findRepeat(StaleWatch &watch, std::uint64_t hash) {
    for (int i = 0; i < watch.hashes; ++i) {
        if (watch.round[i].hash == hash) {
            watch.repeating = true;
            watch.since = watch.round[i].generation;
            return true;
        }
    }
    return false;
}

} // namespace

std::uint64_t hashCells(const char *cells, std::size_t count) {
    std::uint64_t lanes[LANES];
    for (int k = 0; k < LANES; ++k)
        lanes[k] = MULTIPLIER * std::uint64_t(k + 1);
    std::size_t i = 0;
    for (; count - i >= LANES * LANE_BYTES; i += LANES * LANE_BYTES) {
        for (int k = 0; k < LANES; ++k)
            lanes[k] = absorb(lanes[k], loadWord(cells + i + k * LANE_BYTES));
    }
    std::uint64_t h = finish(count);
    for (; count - i >= LANE_BYTES; i += LANE_BYTES)
        h = absorb(h, loadWord(cells + i));
    std::uint64_t tail = 0;
    if (count > i)
        std::memcpy(&tail, cells + i, count - i);
    h = absorb(h, tail);
    for (std::uint64_t lane : lanes)
        h = finish(h ^ lane);
    return h;
}

void resetStaleWatch(StaleWatch &watch) {
    watch.generation = 0;
    watch.hashes = 0;
    watch.repeating = false;
    watch.since = 0;
}

bool staleAfterStep(StaleWatch &watch, const char *cells, std::size_t count, int limit) {
    if (limit <= 0)
        return false;
    const std::uint64_t generation = ++watch.generation;
    if (!watch.repeating) {
        const std::uint64_t offset = (generation - 1) % STALE_ROUND;
        if (offset == 0)
            watch.hashes = 0;
        if (hashedOffset(offset)) {
            const std::uint64_t hash = hashCells(cells, count);
            if (!findRepeat(watch, hash) && watch.hashes < STALE_ROUND_HASHES)
                watch.round[watch.hashes++] = StaleHash{generation, hash};
        }
    }
    return watch.repeating && generation - watch.since >= std::uint64_t(limit);
}
