// The AVX2 step: 32 cells at a time, any rule. The cell's block count (0 to 9) indexes two
// byte-shuffle tables, the rule's outcomes for a dead and for a live cell, and the cell picks
// between them. The stores are aligned to the row's place in memory; the row's first and last
// vectors, which overlap the aligned ones, are computed from the old cells first and stored
// after them, since the row is rewritten in place. Narrower rows go through the table one cell
// at a time. On a board larger than the caches the newest row comes from memory, and a prefetch
// 8 KiB ahead of it (on into the rows after) brings a board of 8192 by 8192 from 1.5 times a
// copy of it to below one.

#include "life/step_kernels.h"
#include "life/step_rows.h"
#include "life/step_table.h"

#if VERDANTILE_STEP_X86

// As in the SSE2 kernel: only this file is compiled for AVX2, from here on, and stepBoard takes
// it only where the processor and the system offer it. Nothing defined below is shared with
// another file, so the linker cannot pick an AVX2 copy of anything the rest of the engine calls.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#elif !defined(__AVX2__)
#pragma GCC target("avx2")
#endif

#include <immintrin.h>

namespace {

constexpr int WIDTH = 32;
// Bytes ahead of the cells being read from memory at which the board is prefetched (measured:
// 1 to 8 KiB tried).
constexpr std::uintptr_t PREFETCH = 8192;

[[gnu::always_inline]] inline __m256i load(const void *p) {
    return _mm256_loadu_si256(static_cast<const __m256i *>(p));
}
[[gnu::always_inline]] inline void store(void *p, __m256i v) {
    _mm256_storeu_si256(static_cast<__m256i *>(p), v);
}

int isAliveCell(char cell) {
    return cell == CELL_ALIVE;
}

// -1 in each byte of a live cell.
[[gnu::always_inline]] inline __m256i aliveMask(const char *cells) {
    return _mm256_cmpeq_epi8(load(cells), _mm256_set1_epi8(CELL_ALIVE));
}

// The masks are -1 for a live cell, so minus their sum is the count.
[[gnu::always_inline]] inline __m256i countOf(__m256i a, __m256i b, __m256i c) {
    return _mm256_sub_epi8(_mm256_setzero_si256(), _mm256_add_epi8(_mm256_add_epi8(a, b), c));
}

void sumVector(unsigned char *sums, const char *up, const char *mid, const char *down, int c) {
    store(sums + c + 1, countOf(aliveMask(up + c), aliveMask(mid + c), aliveMask(down + c)));
}

void sumRowAvx2(unsigned char *sums, const char *up, const char *mid, const char *down, int x_num) {
    if (x_num < WIDTH) {
        for (int c = 0; c < x_num; ++c)
            sums[c + 1] = static_cast<unsigned char>(isAliveCell(up[c]) + isAliveCell(mid[c]) +
                                                     isAliveCell(down[c]));
        return;
    }
    for (int c = 0; c < x_num - WIDTH; c += WIDTH)
        sumVector(sums, up, mid, down, c);
    sumVector(sums, up, mid, down, x_num - WIDTH);
}

// The rule's outcomes for a dead and for a live cell by block count, padded to the 16 entries
// of a byte shuffle. Kept as bytes and widened once a row, so that no 256-bit value lives in
// memory: on 64-bit Windows the stack is only 16-byte aligned (see the vector-stack check).
struct ShuffleTables {
    char next[2][16];
};

ShuffleTables shuffleTables(const StepTable &table) {
    ShuffleTables tables;
    for (int alive = 0; alive < 2; ++alive)
        for (int n = 0; n < 16; ++n)
            tables.next[alive][n] = n < 10 ? table.next[alive][n] : CELL_DEAD;
    return tables;
}

struct RuleVectors {
    __m256i dead; // the table in each 128-bit lane, the shuffle's reach
    __m256i alive;
};

[[gnu::always_inline]] inline RuleVectors ruleVectors(const ShuffleTables &tables) {
    return {_mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(tables.next[0]))),
            _mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(tables.next[1])))};
}

// The new cells c to c + 31 of row, from the old ones; first the next row's sums there.
// Inlined by force: on 64-bit Windows a 256-bit value returned from a call goes through memory.
template <bool NEXT_SUMS>
[[gnu::always_inline]] inline __m256i
nextCells(const char *row, const unsigned char *sums, unsigned char *nextSums, const char *below,
          const char *belowNext, int c, const RuleVectors &v) {
    const __m256i alive = aliveMask(row + c);
    if (NEXT_SUMS)
        store(nextSums + c + 1, countOf(alive, aliveMask(below + c), aliveMask(belowNext + c)));
    const __m256i block =
        _mm256_add_epi8(_mm256_add_epi8(load(sums + c), load(sums + c + 1)), load(sums + c + 2));
    return _mm256_blendv_epi8(_mm256_shuffle_epi8(v.dead, block),
                              _mm256_shuffle_epi8(v.alive, block), alive);
}

template <bool NEXT_SUMS>
void stepRowAvx2(char *row, const unsigned char *sums, unsigned char *nextSums, const char *below,
                 const char *belowNext, int x_num, const ShuffleTables &tables,
                 const StepTable &table) {
    if (x_num < WIDTH) {
        for (int c = 0; c < x_num; ++c) {
            const int alive = isAliveCell(row[c]);
            if (NEXT_SUMS)
                nextSums[c + 1] = static_cast<unsigned char>(alive + isAliveCell(below[c]) +
                                                             isAliveCell(belowNext[c]));
            row[c] = table.next[alive][sums[c] + sums[c + 1] + sums[c + 2]];
        }
        return;
    }
    const RuleVectors v = ruleVectors(tables);
    const int last = x_num - WIDTH;
    // The stores between the first vector and the last are aligned to the row in memory; the
    // first and the last, which overlap them, are computed first and stored after them.
    const int skew =
        static_cast<int>((WIDTH - reinterpret_cast<std::uintptr_t>(row) % WIDTH) % WIDTH);
    const __m256i lastCells = nextCells<NEXT_SUMS>(row, sums, nextSums, below, belowNext, last, v);
    const __m256i firstCells = nextCells<NEXT_SUMS>(row, sums, nextSums, below, belowNext, 0, v);
    // The row below the next is the one read from memory on a large board: asked for ahead,
    // on into the row after it (a prefetch never faults, so the address may be past the board,
    // and is formed as a number).
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(belowNext) + PREFETCH;
    for (int c = skew; c < last; c += WIDTH) {
        if (NEXT_SUMS)
            _mm_prefetch(reinterpret_cast<const char *>(ahead + c), _MM_HINT_T0);
        store(row + c, nextCells<NEXT_SUMS>(row, sums, nextSums, below, belowNext, c, v));
    }
    store(row, firstCells);
    store(row + last, lastCells);
}

} // namespace

void stepBoardAvx2(Board board, NeighbourCounts counts, int x_num, int y_num,
                   const LifeRule &rule) {
    StepTable table;
    makeStepTable(rule, table);
    const ShuffleTables tables = shuffleTables(table);
    auto sumRow = [x_num](unsigned char *sums, const char *up, const char *mid, const char *down) {
        sumRowAvx2(sums, up, mid, down, x_num);
    };
    auto stepRow = [x_num, &tables, &table](char *row, const unsigned char *sums,
                                            unsigned char *nextSums, const char *below,
                                            const char *belowNext) {
        if (nextSums)
            stepRowAvx2<true>(row, sums, nextSums, below, belowNext, x_num, tables, table);
        else
            stepRowAvx2<false>(row, sums, nextSums, below, belowNext, x_num, tables, table);
    };
    stepRows(board, counts, x_num, y_num, sumRow, stepRow, true);
}

#if defined(__clang__)
#pragma clang attribute pop
#endif

#endif
