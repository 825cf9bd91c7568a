// The bit-sliced AVX-512 step, any rule. Each row is packed to bits, 64 cells a word, by one
// byte comparison per 64 cells into a mask; the bits of three rows are added as bit planes,
// 512 cells at a time; and the new row is unpacked with a masked blend. Packed rows keep a
// guard word on each side, and the column wrap is written into them when a row is packed (the
// last cell's bit in the word before the first, the first cell's bit just past the last), so
// the arithmetic never wraps.
//
// The packed rows live in the counts grid: a ring holding the row above the one being rewritten
// and the next AHEAD rows, plus the old first row (for the last) and the last row (for the
// first). Each row is packed AHEAD rows before it is rewritten, so every sum reads old cells,
// and a row's bits, stored a word at a time, are not loaded as a vector for several rows: a wide
// load of narrow stores still in flight waits for them all. A board whose grid is too small for
// them (narrow and short: a few hundred cells at most) goes to the AVX2 kernel.
//
// The rule is applied to the 3x3 block count b (0 to 9, the cell included) as planes b3..b0:
// each value of b is one minterm, and the rule decides which minterms make a live cell, for a
// live and for a dead one: for "23/3" at compile time, for any other rule through constants
// broadcast into the logic operations. No wide value is kept in memory but the packed rows: the
// 64-bit Windows stack is only 16-byte aligned.

#include "life/step_kernels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if VERDANTILE_STEP_AVX512

// Only this file is compiled for AVX-512, from here on; see the SSE2 kernel.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC target("avx512f,avx512bw")
#endif

#include <immintrin.h>

// GCC 12's AVX-512 shifts and and-not start from a self-initialised "undefined" vector, which
// its own uninitialised-use warning reports at every optimised call site.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

using Word = std::uint64_t;
constexpr int WORD_CELLS = 64;
constexpr int LANES = 8; // words in a vector
// Rows are packed AHEAD rows before they are rewritten (measured: 1 to 8 tried), into a ring
// that also holds the row above; the old first and last rows have slots of their own.
constexpr int AHEAD = 4;
constexpr int RING = AHEAD + 2;
// Bytes ahead of the cells being packed at which the board is prefetched (measured).
constexpr std::uintptr_t PREFETCH = 8192;
constexpr int SLOTS = RING + 2;

constexpr unsigned ANY_RULE = ~0u;
// "23/3" as block counts: born on 3, kept on 3 and 4 (the cell counts itself).
constexpr unsigned CLASSIC_BORN = 1u << 3;
constexpr unsigned CLASSIC_KEPT = 1u << 3 | 1u << 4;

struct RuleMasks {
    Word dead[10];       // all ones when a dead cell with block count b becomes live
    Word alive[10];      // the same for a live cell
    unsigned born, kept; // the same as bits by block count
};

RuleMasks ruleMasks(const LifeRule &rule) {
    RuleMasks masks;
    masks.born = masks.kept = 0;
    for (int b = 0; b <= 9; ++b) {
        // A live cell counts itself in its block, a dead one does not.
        const bool born = b <= 8 && rule.birth[b];
        const bool kept = b >= 1 && rule.survive[b - 1];
        masks.dead[b] = born ? ~Word(0) : 0;
        masks.alive[b] = kept ? ~Word(0) : 0;
        masks.born |= static_cast<unsigned>(born) << b;
        masks.kept |= static_cast<unsigned>(kept) << b;
    }
    return masks;
}

Word wordAt(const Word *words, std::size_t i) {
    Word w;
    std::memcpy(&w, words + i, sizeof w);
    return w;
}
void setWord(Word *words, std::size_t i, Word w) {
    std::memcpy(words + i, &w, sizeof w);
}

// The mask of the first count of 64 lanes (count below 64).
__mmask64 firstLanes(int count) {
    return _cvtu64_mask64((Word(1) << count) - 1);
}

// words[1 .. n] = the row's cells as bits; words[0] and words[n + 1] the guards with the wrap.
void packRow(Word *words, const char *row, int x_num, int n) {
    const __m512i aliveByte = _mm512_set1_epi8(CELL_ALIVE);
    const int full = x_num / WORD_CELLS;
    for (int i = 0; i < full; ++i) {
        const std::uintptr_t at =
            reinterpret_cast<std::uintptr_t>(row) + static_cast<std::size_t>(i) * WORD_CELLS;
        // The bytes PREFETCH further on; a prefetch never faults, so the address may be past the
        // board (and is formed as a number).
        _mm_prefetch(reinterpret_cast<const char *>(at + PREFETCH), _MM_HINT_T0);
        setWord(words, 1 + i,
                _cvtmask64_u64(_mm512_cmpeq_epi8_mask(
                    _mm512_loadu_si512(reinterpret_cast<const char *>(at)), aliveByte)));
    }
    const int rest = x_num - full * WORD_CELLS;
    if (rest > 0) {
        // Masked, so nothing past the row is read (it may be past the board).
        const __mmask64 valid = firstLanes(rest);
        const char *tail = row + static_cast<std::size_t>(full) * WORD_CELLS;
        setWord(words, 1 + full,
                _cvtmask64_u64(_mm512_mask_cmpeq_epi8_mask(
                    valid, _mm512_maskz_loadu_epi8(valid, tail), aliveByte)));
    }
    setWord(words, n + 1, 0);
    const int last = x_num - 1;
    const Word lastBit = wordAt(words, 1 + last / WORD_CELLS) >> (last % WORD_CELLS) & 1;
    setWord(words, 0, lastBit << 63);
    const std::size_t past = 1 + x_num / WORD_CELLS;
    setWord(words, past, wordAt(words, past) | (wordAt(words, 1) & 1) << (x_num % WORD_CELLS));
}

// Eight words from words[first], none past words[end - 1] unless FULL says there are eight.
template <bool FULL>
[[gnu::always_inline]] inline __m512i loadWords(const Word *words, int first, int end) {
    const int count = end - first;
    if (FULL || count >= LANES)
        return _mm512_loadu_si512(words + first);
    return _mm512_maskz_loadu_epi64(static_cast<__mmask8>((1u << count) - 1), words + first);
}

[[gnu::always_inline]] inline __m512i xor3(__m512i a, __m512i b, __m512i c) {
    return _mm512_ternarylogic_epi64(a, b, c, 0x96);
}
[[gnu::always_inline]] inline __m512i majority(__m512i a, __m512i b, __m512i c) {
    return _mm512_ternarylogic_epi64(a, b, c, 0xE8);
}
// Each cell's left neighbour's bit (bit j - 1 for cell j), and its right one's.
[[gnu::always_inline]] inline __m512i fromLeft(__m512i words, __m512i before) {
    return _mm512_or_si512(_mm512_slli_epi64(words, 1), _mm512_srli_epi64(before, 63));
}
[[gnu::always_inline]] inline __m512i fromRight(__m512i words, __m512i after) {
    return _mm512_or_si512(_mm512_srli_epi64(words, 1), _mm512_slli_epi64(after, 63));
}

// The new bits of words k to k + 7 of the row, from the packed rows above, at and below it.
// FULL when words k - 1 to k + 8 all exist. BORN and KEPT are the rule as block counts that
// give a live cell, for a dead and a live one; ANY_RULE takes the rule from masks instead.
template <bool FULL, unsigned BORN, unsigned KEPT>
[[gnu::always_inline]] inline __m512i nextWords(const Word *up, const Word *mid, const Word *down,
                                                int k, int n, const RuleMasks &masks) {
    const int end = n + 2;
    // Column sums (two planes: low and high bit) of the words before, at and after.
    __m512i low[3], high[3];
    for (int s = 0; s < 3; ++s) {
        const __m512i u = loadWords<FULL>(up, k + s, end);
        const __m512i m = loadWords<FULL>(mid, k + s, end);
        const __m512i d = loadWords<FULL>(down, k + s, end);
        low[s] = xor3(u, m, d);
        high[s] = majority(u, m, d);
    }
    const __m512i alive = loadWords<FULL>(mid, k + 1, end);
    const __m512i leftLow = fromLeft(low[1], low[0]), rightLow = fromRight(low[1], low[2]);
    const __m512i leftHigh = fromLeft(high[1], high[0]), rightHigh = fromRight(high[1], high[2]);
    // The block count as planes b3..b0: three two-bit column sums added.
    const __m512i b0 = xor3(leftLow, low[1], rightLow);
    const __m512i carry0 = majority(leftLow, low[1], rightLow);
    const __m512i twos = xor3(leftHigh, high[1], rightHigh);
    const __m512i fours = majority(leftHigh, high[1], rightHigh);
    const __m512i b1 = _mm512_xor_si512(twos, carry0);
    const __m512i carry1 = _mm512_and_si512(twos, carry0);
    const __m512i b2 = _mm512_xor_si512(fours, carry1);
    const __m512i b3 = _mm512_and_si512(fours, carry1);
    // One minterm per block count; b3 is set only for 8 and 9, when b2 and b1 are clear.
    const __m512i above1 = _mm512_ternarylogic_epi64(b3, b2, b1, 0xFE); // b >= 2
    __m512i minterm[10];
    minterm[0] = _mm512_ternarylogic_epi64(above1, b0, b0, 0x03); // neither
    minterm[1] = _mm512_andnot_si512(above1, b0);
    minterm[2] = _mm512_ternarylogic_epi64(b2, b1, b0, 1 << 2);
    minterm[3] = _mm512_ternarylogic_epi64(b2, b1, b0, 1 << 3);
    minterm[4] = _mm512_ternarylogic_epi64(b2, b1, b0, 1 << 4);
    minterm[5] = _mm512_ternarylogic_epi64(b2, b1, b0, 1 << 5);
    minterm[6] = _mm512_ternarylogic_epi64(b2, b1, b0, 1 << 6);
    minterm[7] = _mm512_ternarylogic_epi64(b2, b1, b0, 1 << 7);
    minterm[8] = _mm512_andnot_si512(b0, b3);
    minterm[9] = _mm512_and_si512(b3, b0);
    __m512i born = _mm512_setzero_si512();
    __m512i kept = _mm512_setzero_si512();
    for (int b = 0; b <= 9; ++b)
        if (BORN == ANY_RULE) {
            // born |= minterm & dead[b], the constant broadcast from memory into the operation
            born = _mm512_ternarylogic_epi64(
                born, minterm[b], _mm512_set1_epi64(static_cast<long long>(masks.dead[b])), 0xF8);
            kept = _mm512_ternarylogic_epi64(
                kept, minterm[b], _mm512_set1_epi64(static_cast<long long>(masks.alive[b])), 0xF8);
        } else {
            // The rule is known here: only its minterms are computed at all.
            if (BORN >> b & 1)
                born = _mm512_or_si512(born, minterm[b]);
            if (KEPT >> b & 1)
                kept = _mm512_or_si512(kept, minterm[b]);
        }
    return _mm512_ternarylogic_epi64(alive, kept, born, 0xCA); // alive ? kept : born
}

// The cells of word i of the row from its bits.
[[gnu::always_inline]] inline void unpackWord(char *row, Word bits, int i, int x_num) {
    char *cells = row + static_cast<std::size_t>(i) * WORD_CELLS;
    const __m512i bytes = _mm512_mask_blend_epi8(_cvtu64_mask64(bits), _mm512_set1_epi8(CELL_DEAD),
                                                 _mm512_set1_epi8(CELL_ALIVE));
    const int left = x_num - i * WORD_CELLS;
    if (left >= WORD_CELLS)
        _mm512_storeu_si512(cells, bytes);
    else
        _mm512_mask_storeu_epi8(cells, firstLanes(left), bytes); // nothing past the row
}

// The cells of words k to k + 7 (those before n) from their new bits, taken from the vector
// through general registers: a narrow load of a wide store still in flight would wait for it.
template <bool FULL>
[[gnu::always_inline]] inline void unpackWords(char *row, __m512i bits, int k, int n, int x_num) {
    const __m256i halves[2] = {_mm512_extracti64x4_epi64(bits, 0),
                               _mm512_extracti64x4_epi64(bits, 1)};
    const Word words[LANES] = {
        static_cast<Word>(_mm256_extract_epi64(halves[0], 0)),
        static_cast<Word>(_mm256_extract_epi64(halves[0], 1)),
        static_cast<Word>(_mm256_extract_epi64(halves[0], 2)),
        static_cast<Word>(_mm256_extract_epi64(halves[0], 3)),
        static_cast<Word>(_mm256_extract_epi64(halves[1], 0)),
        static_cast<Word>(_mm256_extract_epi64(halves[1], 1)),
        static_cast<Word>(_mm256_extract_epi64(halves[1], 2)),
        static_cast<Word>(_mm256_extract_epi64(halves[1], 3)),
    };
    for (int l = 0; l < LANES; ++l) {
        if (!FULL && k + l >= n)
            break;
        unpackWord(row, words[l], k + l, x_num);
    }
}

template <unsigned BORN, unsigned KEPT>
void stepRow(char *row, const Word *up, const Word *mid, const Word *down, int x_num, int n,
             const RuleMasks &masks) {
    int k = 0;
    for (; k + LANES <= n; k += LANES)
        unpackWords<true>(row, nextWords<true, BORN, KEPT>(up, mid, down, k, n, masks), k, n,
                          x_num);
    if (k < n)
        unpackWords<false>(row, nextWords<false, BORN, KEPT>(up, mid, down, k, n, masks), k, n,
                           x_num);
}

template <unsigned BORN, unsigned KEPT>
void stepPacked(Board board, NeighbourCounts counts, int x_num, int y_num, const RuleMasks &masks) {
    const int n = (x_num + WORD_CELLS - 1) / WORD_CELLS;
    const std::size_t slotWords = static_cast<std::size_t>(n) + 2;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(counts);
    Word *base = reinterpret_cast<Word *>(counts + (alignof(Word) - address % alignof(Word)) %
                                                       alignof(Word));
    Word *ring[RING];
    for (int i = 0; i < RING; ++i)
        ring[i] = base + i * slotWords;
    Word *first = base + RING * slotWords; // the old first row, for the last
    Word *last = first + slotWords;        // the last row, for the first
    auto rowAt = [&](int r) { return board + static_cast<std::size_t>(r) * x_num; };

    // ring[r % RING] holds row r, packed AHEAD rows before it is rewritten.
    packRow(last, rowAt(y_num - 1), x_num, n);
    packRow(first, rowAt(0), x_num, n);
    for (int r = 0; r <= AHEAD && r < y_num; ++r)
        packRow(ring[r], rowAt(r), x_num, n);
    for (int r = 0; r < y_num; ++r) {
        if (r >= 1 && r + AHEAD < y_num)
            packRow(ring[(r + AHEAD) % RING], rowAt(r + AHEAD), x_num, n);
        const Word *up = r == 0 ? last : ring[(r - 1) % RING];
        const Word *down = r + 1 == y_num ? first : ring[(r + 1) % RING];
        stepRow<BORN, KEPT>(rowAt(r), up, ring[r % RING], down, x_num, n, masks);
    }
}

} // namespace

#pragma GCC diagnostic pop

bool avx512FitsBoard(int x_num, int y_num) {
    const std::size_t slotWords = static_cast<std::size_t>(x_num + WORD_CELLS - 1) / WORD_CELLS + 2;
    return SLOTS * slotWords * sizeof(Word) + alignof(Word) <= countsBytes(x_num, y_num);
}

void stepBoardAvx512(Board board, NeighbourCounts counts, int x_num, int y_num,
                     const LifeRule &rule) {
    if (!avx512FitsBoard(x_num, y_num)) {
        stepBoardAvx2(board, counts, x_num, y_num, rule);
        return;
    }
    const RuleMasks masks = ruleMasks(rule);
    if (masks.born == CLASSIC_BORN && masks.kept == CLASSIC_KEPT)
        stepPacked<CLASSIC_BORN, CLASSIC_KEPT>(board, counts, x_num, y_num, masks);
    else
        stepPacked<ANY_RULE, ANY_RULE>(board, counts, x_num, y_num, masks);
}

#if defined(__clang__)
#pragma clang attribute pop
#endif

#endif
