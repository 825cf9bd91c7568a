// A board is read from a snapshot by the middle pixel of each cell of the default geometry.
#include "end_to_end.h"

#include "life/board.h"
#include "life/rule.h"
#include "reference_step.h"

#include <vector>

// Turns a snapshot into a set of live cells and works out the set a reference run gives, so that a
// case can compare the two with plain set equality. Cells are (row, column) pairs on both sides.
std::set<Cell> cellsOfColour(const Picture &picture, int columns, int rows, std::uint32_t live) {
    constexpr int padding = 4, cell = 4;
    std::set<Cell> cells;
    // Too small a picture gives an empty set instead of samples beyond its edge; 16 columns need 2
    // * 4 + 16 * 4 = 72 pixels.
    if (picture.width < 2 * padding + columns * cell || picture.height < 2 * padding + rows * cell)
        return cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Cell (7, 8) is sampled at x = 4 + 32 + 2 = 38, y = 4 + 28 + 2 = 34.
            if (picture.at(padding + column * cell + cell / 2, padding + row * cell + cell / 2) ==
                live)
                cells.insert({row, column});
        }
    }
    return cells;
}

std::set<Cell> afterGenerations(const std::set<Cell> &cells, int columns, int rows,
                                int generations) {
    std::vector<char> board(std::size_t(columns) * std::size_t(rows), CELL_DEAD);
    std::vector<unsigned char> counts(std::size_t(columns + 2) * std::size_t(rows + 2));
    // Cells must lie on the board, as nothing checks the index: (7, 8) goes to 7 * 16 + 8 = 120.
    for (const Cell &cell : cells)
        board[std::size_t(cell.first) * std::size_t(columns) + std::size_t(cell.second)] =
            CELL_ALIVE;
    LifeRule rule;
    parseRule("23/3", rule);
    // With 0 generations the starting cells come back unchanged.
    for (int i = 0; i < generations; ++i)
        referenceStep(board.data(), counts.data(), columns, rows, rule);
    std::set<Cell> result;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (board[std::size_t(row) * std::size_t(columns) + std::size_t(column)] == CELL_ALIVE)
                result.insert({row, column});
    return result;
}

std::set<Cell> startingGlider() {
    // Centred: top-left at column 16 / 2 - 3 / 2 = 7, row 7.
    return {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}};
}
