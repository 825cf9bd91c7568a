// Pattern files no editor would write, loaded on the default 16 by 16 board through the init
// command: headers out of any range, NUL bytes, no line ends, a million columns or line ends.
// Each gives the board the reader's rules imply; none writes outside it.

#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

struct PatternCase {
    const char *name;
    std::string contents;
    Cells cells;
};

std::string text(const char *literal, std::size_t size) {
    return std::string(literal, size);
}

const PatternCase cases[] = {
    {"width beyond any int", "99999999999 1\n#\n", {}},
    {"height of INT_MAX", "1 2147483647\n#\n", {}},
    {"both INT_MIN", "-2147483648 -2147483648\n#\n", {}},
    {"INT_MIN width lands far off the board", "-2147483648 1\n#\n", {}},
    {"minus one halves to zero", "-1 -1\n#\n", {{8, 8}}},
    {"negative sizes shift right and down", "-3 -5\n#\n", {{10, 9}}},
    {"NUL bytes are dead cells",
     text("3 3\n\0#.\n.\0#\n###\n", 16),
     {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}},
    {"NUL byte inside the header", text("3\0 3\n###\n", 9), {}},
    {"no line ends at all", "3 3 .#.#", {{7, 8}, {7, 10}}},
    {"no final line end", "1 1\n#", {{8, 8}}},
    {"header only", "3 3", {}},
    {"empty file", "", {}},
    {"a million live columns",
     "1 1\n" + std::string(1000000, '#'),
     {{8, 8}, {8, 9}, {8, 10}, {8, 11}, {8, 12}, {8, 13}, {8, 14}, {8, 15}}},
    {"a million dead columns, then the next row",
     "1 1\n" + std::string(1000000, '.') + "#\n#",
     {{9, 8}}},
    {"a million line ends on a full-height pattern",
     "16 16\n." + std::string(1000000, '\n') + "#",
     {{15, 0}}},
    {"RLE run beyond any int", "x = 3, y = 3\n99999999999o!", {}},
    {"RLE header beyond any int", "x = 99999999999, y = 99999999999\no!", {}},
    {"RLE without its end", "x = 1, y = 1\no", {}},
    {"RLE after a million dead runs", "x = 1, y = 1\n" + std::string(1000000, 'b') + "$o!", {}},
    {"Life 1.06 far outside any board", "#Life 1.06\n2147483647 -2147483648\n", {{8, 8}}},
    {"Life 1.06 box wider than the board", "#Life 1.06\n-2147483648 0\n2147483647 0\n", {}},
    {"plaintext a million columns wide", std::string(1000000, 'O'), {}},
};

TEST_F(PluginTest, MalformedPatternFiles) {
    writeSettings("verdantile.step_interval: 2147483647\nverdantile.init: none\n");
    start();
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("odd.txt", c.contents);
        standin::broadcast("@Verdantile.init file(odd.txt)");
        // A refused file asks for no repaint; ask for one to see the board as it is.
        InvalidateRect(window(), nullptr, TRUE);
        standin::pump();
        EXPECT_EQ(paintedCells(), c.cells);
    }
}

// Names that are not regular files are refused at once, as a missing file is: the broadcast
// returns and the board stays as the refusal leaves it.
TEST_F(PluginTest, PatternNamesThatAreNotFilesAreRefusedAtOnce) {
    writeSettings("verdantile.step_interval: 2147483647\nverdantile.init: none\n");
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zero");
    std::filesystem::create_directory(folder.path() / "folder");
    start();
    for (const char *name : {"fifo", "zero", "folder"}) {
        SCOPED_TRACE(name);
        standin::broadcast(std::string("@Verdantile.init file(") + name + ")");
        InvalidateRect(window(), nullptr, TRUE);
        standin::pump();
        EXPECT_EQ(paintedCells(), Cells{});
    }
}

} // namespace
