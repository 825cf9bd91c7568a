// The step's kernels, each a whole generation on its own, and what the processor offers them.
// Each is exposed so that it can be tested and timed, whichever one stepBoard picks.
#pragma once

#include "life/board.h"
#include "life/rule.h"

void stepBoardPlain(Board board, NeighbourCounts counts, int x_num, int y_num,
                    const LifeRule &rule);

// Built on every x86, 32-bit included; each is taken only where the processor (and, for AVX2,
// the system, which must save the wide registers) offers it.
#if defined(__i386__) || defined(__x86_64__)
#define VERDANTILE_STEP_X86 1
void stepBoardSse2(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule);
void stepBoardAvx2(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule);
bool sse2Supported();
bool avx2Supported();
#else
#define VERDANTILE_STEP_X86 0
#endif

// 64-bit x86 only (Linux and the 64-bit DLL): bit-sliced, any rule. A board whose counts grid
// cannot hold its packed rows (avx512FitsBoard) is stepped by the AVX2 kernel instead.
#if defined(__x86_64__)
#define VERDANTILE_STEP_AVX512 1
void stepBoardAvx512(Board board, NeighbourCounts counts, int x_num, int y_num,
                     const LifeRule &rule);
bool avx512Supported();
bool avx512FitsBoard(int x_num, int y_num);
#else
#define VERDANTILE_STEP_AVX512 0
#endif
