// Each live cell adds one to its eight neighbours in a counts grid with a one-cell halo; the
// halo is then folded back onto the opposite edges, which is what makes the board a torus.
#include "reference_step.h"

#include <cstddef>
#include <cstring>

void referenceStep(Board board, NeighbourCounts counts, int x_num, int y_num,
                   const LifeRule &rule) {
    const std::size_t stride = static_cast<std::size_t>(x_num) + 2;
    auto count = [&](int r, int c) -> unsigned char & { return counts[r * stride + c]; };
    auto cell = [&](int r, int c) -> char & {
        return board[static_cast<std::size_t>(r) * x_num + c];
    };

    std::memset(counts, 0, countsBytes(x_num, y_num));
    for (int row = 0; row < y_num; ++row)
        for (int col = 0; col < x_num; ++col) {
            if (cell(row, col) != CELL_ALIVE)
                continue;
            for (int r = row; r <= row + 2; ++r)
                for (int c = col; c <= col + 2; ++c)
                    if (r != row + 1 || c != col + 1)
                        ++count(r, c);
        }
    for (int r = 0; r <= y_num + 1; ++r) {
        count(r, x_num) += count(r, 0);
        count(r, 1) += count(r, x_num + 1);
    }
    for (int c = 0; c <= x_num + 1; ++c) {
        count(y_num, c) += count(0, c);
        count(1, c) += count(y_num + 1, c);
    }
    for (int row = 0; row < y_num; ++row)
        for (int col = 0; col < x_num; ++col) {
            int n = count(row + 1, col + 1);
            bool alive = cell(row, col) == CELL_ALIVE;
            bool next = alive ? rule.survive[n] != 0 : rule.birth[n] != 0;
            cell(row, col) = next ? CELL_ALIVE : CELL_DEAD;
        }
}
