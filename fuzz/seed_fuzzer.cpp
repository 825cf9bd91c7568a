// InitSpec and pattern file together: the input's first line is the InitSpec, the rest the
// contents of pattern.txt in a scratch plug-in folder. Seeded on boards of several shapes, every
// cell must be rewritten to '#' or '.'; the sanitizers catch any write beside the board.
#include "host/seed_cells.h"
#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const ScratchFolder &folder() {
    static const ScratchFolder scratch;
    return scratch;
}

struct Size {
    int columns, rows;
};
const Size sizes[] = {{1, 1}, {2, 3}, {3, 3}, {16, 16}, {40, 7}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    const char *newline = static_cast<const char *>(std::memchr(bytes, '\n', size));
    const std::size_t initSpecLength = newline ? std::size_t(newline - bytes) : size;
    const std::string initSpec(bytes, initSpecLength);
    const std::size_t rest = newline ? size - initSpecLength - 1 : 0;
    folder().write("pattern.txt", newline ? newline + 1 : bytes, rest);
    const std::string settingsPath = folder().file("Verdantile.rc");

    for (const Size &s : sizes) {
        const std::size_t cells = std::size_t(s.columns) * s.rows;
        std::unique_ptr<char[]> board(new char[cells]);
        std::memset(board.get(), 'x', cells);
        seedCells(board.get(), s.columns, s.rows, initSpec.c_str(), settingsPath.c_str());
        for (std::size_t i = 0; i < cells; ++i) {
            if (board[i] != '#' && board[i] != '.')
                std::abort();
        }
    }
    return 0;
}
