// The SSE2 row kernels: 16 cells at a time. SSE2 has no byte shuffle to look a table up, so the
// rule becomes a few equality tests of the block count, one per count that gives a live cell
// (two for "23/3"). Columns left over at the end of a row go through the table one by one.

#include "life/step_kernels.h"

#if defined(__SSE2__)

#include <emmintrin.h>

namespace {

void verticalSumsSse2(unsigned char *sums, const char *up, const char *mid, const char *down,
                      int x_num) {
    const __m128i alive = _mm_set1_epi8(CELL_ALIVE);
    int c = 0;
    for (; c + 16 <= x_num; c += 16) {
        // Each comparison is -1 for a live cell, so the sum is minus the count.
        __m128i a =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(up + c)), alive);
        __m128i b =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(mid + c)), alive);
        __m128i d =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(down + c)), alive);
        __m128i count = _mm_sub_epi8(_mm_setzero_si128(), _mm_add_epi8(_mm_add_epi8(a, b), d));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + c + 1), count);
    }
    for (; c < x_num; ++c)
        sums[c + 1] = static_cast<unsigned char>((up[c] == CELL_ALIVE) + (mid[c] == CELL_ALIVE) +
                                                 (down[c] == CELL_ALIVE));
}

__m128i anyEqual(__m128i value, const __m128i *counts, int n) {
    __m128i hit = _mm_setzero_si128();
    for (int i = 0; i < n; ++i)
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(value, counts[i]));
    return hit;
}

void applyRuleSse2(char *row, const unsigned char *sums, int x_num, const StepTable &table) {
    __m128i anyCounts[10], aliveCounts[10], deadCounts[10];
    for (int i = 0; i < table.anyCount; ++i)
        anyCounts[i] = _mm_set1_epi8(static_cast<char>(table.anyCounts[i]));
    for (int i = 0; i < table.aliveCount; ++i)
        aliveCounts[i] = _mm_set1_epi8(static_cast<char>(table.aliveCounts[i]));
    for (int i = 0; i < table.deadCount; ++i)
        deadCounts[i] = _mm_set1_epi8(static_cast<char>(table.deadCounts[i]));
    const __m128i aliveByte = _mm_set1_epi8(CELL_ALIVE);
    const __m128i deadByte = _mm_set1_epi8(CELL_DEAD);
    const __m128i toAlive = _mm_set1_epi8(static_cast<char>(CELL_ALIVE - CELL_DEAD));

    int c = 0;
    for (; c + 16 <= x_num; c += 16) {
        __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sums + c));
        __m128i centre = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sums + c + 1));
        __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sums + c + 2));
        __m128i block = _mm_add_epi8(_mm_add_epi8(left, centre), right);
        __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + c));
        __m128i alive = _mm_cmpeq_epi8(cells, aliveByte);
        __m128i next = anyEqual(block, anyCounts, table.anyCount);
        next = _mm_or_si128(next,
                            _mm_and_si128(alive, anyEqual(block, aliveCounts, table.aliveCount)));
        next = _mm_or_si128(next,
                            _mm_andnot_si128(alive, anyEqual(block, deadCounts, table.deadCount)));
        __m128i out = _mm_add_epi8(deadByte, _mm_and_si128(next, toAlive));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(row + c), out);
    }
    for (; c < x_num; ++c) {
        int count = sums[c] + sums[c + 1] + sums[c + 2];
        row[c] = table.next[row[c] == CELL_ALIVE][count];
    }
}

} // namespace

const StepKernels sse2Kernels = {verticalSumsSse2, applyRuleSse2};

#endif
