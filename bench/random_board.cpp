// A board filled at random with a fixed seed, so every run of a benchmark steps the same cells.
#include "random_board.h"

#include "life/board.h"

#include <cstddef>
#include <random>

std::vector<char> randomBoard(int x_num, int y_num) {
    std::mt19937 random(12345);
    std::bernoulli_distribution alive(0.3);
    // The cast widens the product, which could overflow int.
    std::vector<char> board(static_cast<std::size_t>(x_num) * y_num);
    for (char &cell : board)
        cell = alive(random) ? CELL_ALIVE : CELL_DEAD;
    return board;
}
