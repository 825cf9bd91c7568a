// A board is stale once it equals itself some d <= 64 generations later: from then on it
// repeats with a period dividing d (an empty or still board has period 1). Hashing every board
// would cost about half a step, so the watch hashes fourteen boards in each round of 128
// generations (the first board after seeding starts the first round), at the marks of a sparse
// ruler: every distance from 1 to 64 lies between two of them. So a board with period p <= 64
// shows two equal hashes p apart within the first round that starts inside its repetition; a
// board with a longer period never shows two, since hashes are compared only within a round and
// all of a round's lie within 64 generations. The repetition is counted from the earlier board
// of the pair: never before it began, and at most 127 generations after. A limit below 64 can
// run out before the later board of the pair is hashed, so then the answer comes up to 190
// generations late.
//
// The hash takes sixteen 8-byte words at a time into sixteen independent lanes, so no multiply
// waits on the one before. A lane's round multiplies only the low half of its state, by a 32-bit
// constant: no 64-bit multiply, which a 32-bit build would make of three, and SSE2 does two
// lanes in one instruction. Both paths give the same hash. The round is a bijection of the
// lane's state (the low half of the product gives back the low half, the rest then the high
// half), and so is the final mix of each lane into the result, so boards that differ in one
// word only always hash apart.

#include "life/stale.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t LANE_MULTIPLIER = 0x9E3779B1u; // odd, so multiplying is a bijection
constexpr std::uint64_t HIGH_HALF = 0xFFFFFFFF00000000u;
constexpr int ROTATION = 29; // brings the high bits, where the product moves every change, down
constexpr int LANES = 16;
constexpr std::size_t WORD_BYTES = 8;
constexpr std::size_t BLOCK_BYTES = LANES * WORD_BYTES;

std::uint64_t rotateLeft(std::uint64_t value, int bits) {
    return value << bits | value >> (64 - bits);
}

std::uint64_t loadWord(const char *bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t absorb(std::uint64_t state, std::uint64_t word) {
    const std::uint64_t x = state ^ word;
    return rotateLeft((x & ~HIGH_HALF) * LANE_MULTIPLIER + (x & HIGH_HALF), ROTATION);
}

std::uint64_t startLane(int k) {
    return 0x9E3779B97F4A7C15u * std::uint64_t(k + 1);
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

// The words after the last whole block, the length, and the lanes, into one value.
std::uint64_t finishHash(const std::uint64_t (&lanes)[LANES], const char *rest, std::size_t count,
                         std::size_t restBytes) {
    std::uint64_t h = finish(count);
    std::size_t i = 0;
    for (; restBytes - i >= WORD_BYTES; i += WORD_BYTES)
        h = absorb(h, loadWord(rest + i));
    std::uint64_t tail = 0;
    if (restBytes > i)
        std::memcpy(&tail, rest + i, restBytes - i);
    // Each part mixed on its own first: a round leaves a change in the high half of a state
    // unmultiplied, and two such changes could otherwise cancel when the parts are combined.
    h = finish(absorb(h, tail));
    for (std::uint64_t lane : lanes)
        h = finish(h ^ finish(lane));
    return h;
}

// The offsets within a round whose boards are hashed: a sparse ruler (Wichmann's, with r = 1 and
// s = 7), whose fourteen marks have every distance from 1 to 64 between two of them.
// clang-format off
const std::uint64_t hashedOffsets[STALE_ROUND_HASHES] = {
    // gaps: 1, 2, 3, then 7 seven times, 4, 4, 1
    0, 1, 3, 6, 13, 20, 27, 34, 41, 48, 55, 59, 63, 64,
};
// clang-format on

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

std::uint64_t hashCellsPlain(const char *cells, std::size_t count) {
    std::uint64_t lanes[LANES];
    for (int k = 0; k < LANES; ++k)
        lanes[k] = startLane(k);
    std::size_t i = 0;
    for (; count - i >= BLOCK_BYTES; i += BLOCK_BYTES) {
        for (int k = 0; k < LANES; ++k)
            lanes[k] = absorb(lanes[k], loadWord(cells + i + k * WORD_BYTES));
    }
    return finishHash(lanes, cells + i, count, count - i);
}

#if defined(__SSE2__)

namespace {

__m128i absorbPair(__m128i state, __m128i words) {
    const __m128i x = _mm_xor_si128(state, words);
    const __m128i product = _mm_mul_epu32(x, _mm_set1_epi64x(LANE_MULTIPLIER));
    const __m128i y =
        _mm_add_epi64(product, _mm_and_si128(x, _mm_set1_epi64x(std::int64_t(HIGH_HALF))));
    return _mm_or_si128(_mm_slli_epi64(y, ROTATION), _mm_srli_epi64(y, 64 - ROTATION));
}

__m128i loadPair(const char *bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
}

} // namespace

// Lanes 2j and 2j + 1 in pair j, as the plain loop has them in words 2j and 2j + 1 of a block.
std::uint64_t hashCellsSse2(const char *cells, std::size_t count) {
    __m128i pairs[LANES / 2];
    for (int j = 0; j < LANES / 2; ++j)
        pairs[j] =
            _mm_set_epi64x(std::int64_t(startLane(2 * j + 1)), std::int64_t(startLane(2 * j)));
    std::size_t i = 0;
    for (; count - i >= BLOCK_BYTES; i += BLOCK_BYTES) {
        for (int j = 0; j < LANES / 2; ++j)
            pairs[j] = absorbPair(pairs[j], loadPair(cells + i + 2 * j * WORD_BYTES));
    }
    std::uint64_t lanes[LANES];
    std::memcpy(lanes, pairs, sizeof lanes);
    return finishHash(lanes, cells + i, count, count - i);
}

#endif

std::uint64_t hashCells(const char *cells, std::size_t count) {
#if defined(__SSE2__)
    return hashCellsSse2(cells, count);
#else
    return hashCellsPlain(cells, count);
#endif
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
        // Marks are hashed in order, so the count taken this round is the next mark's index.
        if (watch.hashes < STALE_ROUND_HASHES && offset == hashedOffsets[watch.hashes]) {
            const std::uint64_t hash = hashCells(cells, count);
            if (!findRepeat(watch, hash))
                watch.round[watch.hashes++] = StaleHash{generation, hash};
        }
    }
    return watch.repeating && generation - watch.since >= std::uint64_t(limit);
}
