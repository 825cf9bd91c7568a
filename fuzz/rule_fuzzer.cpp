// Rule texts of any bytes: parseRule, then generations on boards up to 100 columns wide under
// that rule, each checked against a plain modular-arithmetic torus step. The rule is the text
// up to the first zero byte; all the bytes, those after it too, lay out the boards. Any
// difference aborts, so libFuzzer reports wrong boards as well as crashes.
#include "life/rule.h"
#include "life/step.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

LifeRule referenceRule(const std::string &text) {
    LifeRule rule = {};
    int *table = rule.survive;
    for (unsigned char c : text) {
        if (c == '/')
            table = rule.birth;
        else if (c >= '0' && c <= '9')
            table[c - '0'] = 1;
    }
    return rule;
}

std::vector<char> referenceStep(const std::vector<char> &board, int columns, int rows,
                                const LifeRule &rule) {
    std::vector<char> next(board.size());
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            int n = 0;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0)
                        continue;
                    int r = (row + dr + rows) % rows;
                    int c = (col + dc + columns) % columns;
                    n += board[std::size_t(r) * columns + c] == '#';
                }
            }
            bool alive = board[std::size_t(row) * columns + col] == '#';
            bool nextAlive = alive ? rule.survive[n] != 0 : rule.birth[n] != 0;
            next[std::size_t(row) * columns + col] = nextAlive ? '#' : '.';
        }
    }
    return next;
}

struct Size {
    int columns, rows;
};
// From 16 columns on the step takes its 16-cell SSE2 kernel; the widths past it leave 1 to 15
// cells for the plain tail, up to about a hundred columns.
const Size sizes[] = {{1, 1},  {1, 3},  {2, 2},  {3, 1},  {5, 4},  {8, 8},  {16, 1},
                      {16, 3}, {17, 2}, {31, 3}, {33, 4}, {47, 2}, {100, 3}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    LifeRule rule;
    parseRule(text.c_str(), rule);
    const LifeRule expected = referenceRule(text.c_str());
    for (int n = 0; n < 10; ++n) {
        if ((rule.survive[n] != 0) != (expected.survive[n] != 0) ||
            (rule.birth[n] != 0) != (expected.birth[n] != 0))
            std::abort();
    }
    for (const Size &s : sizes) {
        const std::size_t cells = std::size_t(s.columns) * s.rows;
        // Exact-size allocations, so the sanitizer sees any access past either grid.
        std::vector<char> board(cells);
        std::vector<unsigned char> counts(std::size_t(s.columns + 2) * (s.rows + 2));
        for (std::size_t i = 0; i < cells; ++i)
            board[i] = size && ((data[i % size] >> (i / size % 8)) & 1) ? '#' : '.';
        for (int generation = 0; generation < 4; ++generation) {
            std::vector<char> want = referenceStep(board, s.columns, s.rows, rule);
            stepBoard(board.data(), counts.data(), s.columns, s.rows, rule);
            if (board != want)
                std::abort();
        }
    }
    return 0;
}
