// The SSE2 step: 16 cells at a time. SSE2 has no byte shuffle to look a table up, so the rule
// becomes equality tests of each cell's key (see StepTable) against the few keys that decide
// it: two for "23/3", never more than nine. The number of tests is a template argument, so
// each count gets its own loops with the tests unrolled and their constants in registers.
// Columns left over at the end of a row go through the table one by one.

#include "life/step_kernels.h"
#include "life/step_rows.h"
#include "life/step_table.h"

#if VERDANTILE_STEP_X86

#include <utility>

// Only this kernel may use SSE2, and stepBoard takes it only where the processor has it: on
// 32-bit x86 the code from here on is compiled for SSE2 while the rest of the engine is not.
// Everything the other files also define (inline functions of the headers above) stays
// without it, so the linker cannot pick an SSE2 copy for them.
#if !defined(__SSE2__)
#pragma GCC target("sse2")
#endif

#include <emmintrin.h>

namespace {

__m128i load(const void *p) {
    return _mm_loadu_si128(static_cast<const __m128i *>(p));
}
void store(void *p, __m128i v) {
    _mm_storeu_si128(static_cast<__m128i *>(p), v);
}

int isAlive(char cell) {
    return cell == CELL_ALIVE;
}

template <std::size_t N> struct RuleVectors {
    __m128i blockSlot;
    __m128i slots[N > 0 ? N : 1];
    __m128i missByte; // the cell when no key matches
    __m128i toHit;    // added to missByte when one does
};

template <std::size_t N> RuleVectors<N> ruleVectors(const StepTable &table) {
    RuleVectors<N> v;
    v.blockSlot = _mm_set1_epi8(table.blockSlot);
    for (std::size_t i = 0; i < N; ++i)
        v.slots[i] = _mm_set1_epi8(table.slots[i]);
    const char miss = table.slotsGiveDead ? CELL_ALIVE : CELL_DEAD;
    const char hit = table.slotsGiveDead ? CELL_DEAD : CELL_ALIVE;
    v.missByte = _mm_set1_epi8(miss);
    v.toHit = _mm_set1_epi8(static_cast<char>(hit - miss));
    return v;
}

template <std::size_t N, std::size_t... I>
__m128i matchesAny([[maybe_unused]] __m128i key, [[maybe_unused]] const RuleVectors<N> &v,
                   std::index_sequence<I...>) {
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(key, v.slots[I]))), ...);
    return hit;
}

// Each comparison is -1 for a live cell, so minus their sum is the count.
__m128i countOf(__m128i a, __m128i b, __m128i c) {
    return _mm_sub_epi8(_mm_setzero_si128(), _mm_add_epi8(_mm_add_epi8(a, b), c));
}

void sumRowSse2(unsigned char *sums, const char *up, const char *mid, const char *down, int x_num) {
    const __m128i aliveByte = _mm_set1_epi8(CELL_ALIVE);
    int c = 0;
    for (; c + 16 <= x_num; c += 16)
        store(sums + c + 1, countOf(_mm_cmpeq_epi8(load(up + c), aliveByte),
                                    _mm_cmpeq_epi8(load(mid + c), aliveByte),
                                    _mm_cmpeq_epi8(load(down + c), aliveByte)));
    for (; c < x_num; ++c)
        sums[c + 1] =
            static_cast<unsigned char>(isAlive(up[c]) + isAlive(mid[c]) + isAlive(down[c]));
}

template <bool NEXT_SUMS, bool BLOCK_SLOT, std::size_t N>
void stepRowSse2(char *row, const unsigned char *sums, unsigned char *nextSums, const char *below,
                 const char *belowNext, int x_num, const RuleVectors<N> &v,
                 const StepTable &table) {
    const __m128i aliveByte = _mm_set1_epi8(CELL_ALIVE);
    int c = 0;
    for (; c + 16 <= x_num; c += 16) {
        const __m128i alive = _mm_cmpeq_epi8(load(row + c), aliveByte);
        if (NEXT_SUMS)
            store(nextSums + c + 1, countOf(alive, _mm_cmpeq_epi8(load(below + c), aliveByte),
                                            _mm_cmpeq_epi8(load(belowNext + c), aliveByte)));
        __m128i block =
            _mm_add_epi8(_mm_add_epi8(load(sums + c), load(sums + c + 1)), load(sums + c + 2));
        // block for a dead cell, ~block = -(n + 2) for a live one (its block holds itself).
        __m128i key = _mm_xor_si128(block, alive);
        __m128i hits = matchesAny(key, v, std::make_index_sequence<N>());
        if (BLOCK_SLOT)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, v.blockSlot));
        store(row + c, _mm_add_epi8(v.missByte, _mm_and_si128(hits, v.toHit)));
    }
    for (; c < x_num; ++c) {
        const int alive = isAlive(row[c]);
        if (NEXT_SUMS)
            nextSums[c + 1] =
                static_cast<unsigned char>(alive + isAlive(below[c]) + isAlive(belowNext[c]));
        row[c] = table.next[alive][sums[c] + sums[c + 1] + sums[c + 2]];
    }
}

template <bool BLOCK_SLOT, std::size_t N>
void stepBoardSlots(Board board, NeighbourCounts counts, int x_num, int y_num,
                    const StepTable &table) {
    const RuleVectors<N> v = ruleVectors<N>(table);
    auto sumRow = [x_num](unsigned char *sums, const char *up, const char *mid, const char *down) {
        sumRowSse2(sums, up, mid, down, x_num);
    };
    auto stepRow = [x_num, &v, &table](char *row, const unsigned char *sums,
                                       unsigned char *nextSums, const char *below,
                                       const char *belowNext) {
        if (nextSums)
            stepRowSse2<true, BLOCK_SLOT>(row, sums, nextSums, below, belowNext, x_num, v, table);
        else
            stepRowSse2<false, BLOCK_SLOT>(row, sums, nextSums, below, belowNext, x_num, v, table);
    };
    stepRows(board, counts, x_num, y_num, sumRow, stepRow);
}

template <bool BLOCK_SLOT>
void stepBoardBlockSlot(Board board, NeighbourCounts counts, int x_num, int y_num,
                        const StepTable &table) {
    switch (table.slotCount) {
    case 0: stepBoardSlots<BLOCK_SLOT, 0>(board, counts, x_num, y_num, table); break;
    case 1: stepBoardSlots<BLOCK_SLOT, 1>(board, counts, x_num, y_num, table); break;
    case 2: stepBoardSlots<BLOCK_SLOT, 2>(board, counts, x_num, y_num, table); break;
    case 3: stepBoardSlots<BLOCK_SLOT, 3>(board, counts, x_num, y_num, table); break;
    case 4: stepBoardSlots<BLOCK_SLOT, 4>(board, counts, x_num, y_num, table); break;
    case 5: stepBoardSlots<BLOCK_SLOT, 5>(board, counts, x_num, y_num, table); break;
    case 6: stepBoardSlots<BLOCK_SLOT, 6>(board, counts, x_num, y_num, table); break;
    case 7: stepBoardSlots<BLOCK_SLOT, 7>(board, counts, x_num, y_num, table); break;
    case 8: stepBoardSlots<BLOCK_SLOT, 8>(board, counts, x_num, y_num, table); break;
    default: stepBoardSlots<BLOCK_SLOT, 9>(board, counts, x_num, y_num, table); break;
    }
}

} // namespace

void stepBoardSse2(Board board, NeighbourCounts counts, int x_num, int y_num,
                   const LifeRule &rule) {
    StepTable table;
    makeStepTable(rule, table);
    if (table.hasBlockSlot)
        stepBoardBlockSlot<true>(board, counts, x_num, y_num, table);
    else
        stepBoardBlockSlot<false>(board, counts, x_num, y_num, table);
}

#endif
