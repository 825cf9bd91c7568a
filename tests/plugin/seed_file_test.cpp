// Seeding from pattern files: the fixtures show placement rules, temporary folders the paths and
// files too odd to keep as fixtures.

#include "host/seed_cells.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>; // (row, column) of each live cell

// repaint is seedCells' own answer: false when the file was refused or could not be read, true
// once it was read, even if the pattern did not fit and no cell is live.
struct Seeded {
    bool repaint;
    Cells live;
};

Seeded seedFrom(const std::string &initSpec, int x_num, int y_num,
                const std::string &settingsPath) {
    // Starts with every cell alive, so a cell that seedCells leaves untouched shows up as live. An
    // empty list therefore proves that the board was cleared, also after a refused file.
    std::vector<char> board(static_cast<std::size_t>(x_num) * y_num, CELL_ALIVE);
    Seeded result{seedCells(board.data(), x_num, y_num, initSpec.c_str(), settingsPath.c_str()),
                  {}};
    for (int r = 0; r < y_num; ++r)
        for (int c = 0; c < x_num; ++c) {
            char cell = board[r * x_num + c];
            if (cell == CELL_ALIVE)
                result.live.emplace_back(r, c);
            else
                EXPECT_EQ(cell, CELL_DEAD);
        }
    return result;
}

const std::string FIXTURE_SETTINGS = VERDANTILE_FIXTURES "/patterns/Verdantile.rc";

struct FileCase {
    const char *initSpec;
    int x_num, y_num;
    bool repaint;
    Cells live;
};

TEST(SeedFileTest, PatternFixtures) {
    // The glider spans rows and columns 7 to 9 of 16: of the 13 spare cells, 7 lie before it and 6
    // after. A pattern whose stated size is over the board is left out whole, with repaint still
    // true. A missing closing parenthesis is accepted, but a blank before it belongs to the name,
    // so "glider.txt )" is not found.
    const FileCase cases[] = {
        {"file(glider.txt)", 16, 16, true, {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}},
        {"file(board_sized.txt)",
         4,
         3,
         true,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 1}, {2, 3}}},
        {"file(board_sized.txt)", 3, 3, true, {}}, // one column too wide
        {"file(board_sized.txt)", 4, 2, true, {}}, // one row too high
        {"file(header_text.txt)", 5, 5, true, {{1, 2}, {2, 1}}},
        {"file(white_space.txt)", 5, 5, true, {{1, 1}, {2, 2}}},
        {"file(full_height.txt)", 4, 3, true, {{0, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {"file(full_width.txt)", 3, 3, true, {{1, 2}}},
        {"file(off_board.txt)", 3, 3, true, {{1, 1}}},
        {"file(crlf.txt)", 16, 16, true, {{7, 8}, {8, 9}, {9, 7}, {9, 9}}},
        {"file(negative_size.txt)", 3, 3, true, {}},
        {"file(one_number.txt)", 3, 3, true, {}},
        {"file(sub/bar.txt)", 3, 3, true, {{0, 1}, {1, 1}}},
        {"file(glider.txt", 16, 16, true, {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}},
        {"file(missing.txt)", 16, 16, false, {}},
        {"file(sub)", 16, 16, false, {}}, // a folder cannot be read as a pattern
        {"file(glider.txt )", 16, 16, false, {}},
        // The other formats, told by their content whatever the name.
        {"file(glider.rle)", 16, 16, true, {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}},
        {"file(glider.cells)", 16, 16, true, {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}},
        {"file(glider.lif)", 16, 16, true, {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}},
        {"file(glider.rle)", 2, 16, true, {}},
        {"file(glider.cells)", 16, 2, true, {}},
        {"file(glider.lif)", 2, 2, true, {}},
    };
    for (const FileCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.initSpec << " on " << c.x_num << "x" << c.y_num);
        Seeded seeded = seedFrom(c.initSpec, c.x_num, c.y_num, FIXTURE_SETTINGS);
        EXPECT_EQ(seeded.repaint, c.repaint);
        EXPECT_EQ(seeded.live, c.live);
    }
}

class SeedFileFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        // outside.txt lies one level above the plug-in folder, so a name that gets out would find
        // a real file. Each file holds one cell, which lands on (1, 1) of a 3x3 board.
        std::filesystem::create_directories(temp.path() / "plugin" / "sub");
        temp.write("outside.txt", "1 1\n#\n");
        temp.write("plugin/sub/inside.txt", "1 1\n#\n");
        temp.write("plugin/..x.txt", "1 1\n#\n");
        // Both are ordinary folder names on Linux, so their files exist and could be opened; the
        // refusal has to come from the check of the name.
        for (const char *folder : {"...", ".. "}) {
            std::filesystem::create_directories(temp.path() / "plugin" / folder);
            temp.write(std::string("plugin/") + folder + "/outside.txt", "1 1\n#\n");
        }
    }
    // No test writes this file; seedCells is given the path for its folder.
    std::string settings() const { return temp.file("plugin/Verdantile.rc"); }

    TempFolder temp;
};

TEST_F(SeedFileFolderTest, NamesLeavingThePluginFolderAreRefused) {
    // Shows that the parent folder's file can be reached, as otherwise the refusals below could
    // just mean that it is missing.
    ASSERT_TRUE(std::filesystem::exists(temp.path() / "plugin" / ".." / "outside.txt"));
    const char *const names[] = {"../outside.txt", "..", "sub/../../outside.txt",
                                 "./../outside.txt", "sub\\..\\../outside.txt", "..\\outside.txt",
                                 // Real files on Linux, the parent folder on Windows:
                                 ".../outside.txt", ".. /outside.txt"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        Seeded seeded = seedFrom(std::string("file(") + name + ")", 3, 3, settings());
        EXPECT_FALSE(seeded.repaint);
        EXPECT_EQ(seeded.live, Cells{});
    }
}

TEST_F(SeedFileFolderTest, NamesInsideThePluginFolderAreRead) {
    // A single dot, an empty part and a name that merely begins with two dots stay inside the
    // folder, so looking for ".." anywhere in the text would refuse too much.
    const char *const names[] = {"sub/inside.txt", "./sub/inside.txt", "..x.txt",
                                 "sub//inside.txt"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        Seeded seeded = seedFrom(std::string("file(") + name + ")", 3, 3, settings());
        EXPECT_TRUE(seeded.repaint);
        EXPECT_EQ(seeded.live, (Cells{{1, 1}}));
    }
}

// The folder ends at the last separator of either kind; on Linux a backslash is part of a file
// name, which lets the test tell the two apart.
TEST_F(SeedFileFolderTest, BackslashEndsTheFolderToo) {
    // On Linux this is one file beside the plugin folder. Were the folder cut at "/" alone, the
    // name would become inside.txt in the temporary folder, where there is none, and the seed
    // would fail.
    temp.write("plugin\\inside.txt", "1 1\n#\n");
    Seeded seeded = seedFrom("file(inside.txt)", 3, 3, temp.file("plugin\\Verdantile.rc"));
    EXPECT_TRUE(seeded.repaint);
    EXPECT_EQ(seeded.live, (Cells{{1, 1}}));
}

TEST_F(SeedFileFolderTest, PathIsCutTo259Characters) {
    const std::string name = "inside.txt";
    // With 10 characters for inside.txt, 249 remain for the folder. The whole path is then exactly
    // 259 long, "ignored" starts at the first character cut off, and the existing file opens.
    const std::size_t folderLength = 259 - name.size(); // with its trailing separator
    const std::string base = temp.path().string() + "/";
    // The sizes are unsigned, so a temporary path that is too long would wrap the subtraction
    // below round to a huge length.
    ASSERT_LT(base.size() + 1, folderLength);
    const std::string folder = std::string(folderLength - base.size() - 1, 'f');
    std::filesystem::create_directory(temp.path() / folder);
    temp.write(folder + "/" + name, "1 1\n#\n");
    const std::string settings = base + folder + "/Verdantile.rc";
    Seeded seeded = seedFrom("file(" + name + "ignored)", 3, 3, settings);
    EXPECT_TRUE(seeded.repaint);
    EXPECT_EQ(seeded.live, (Cells{{1, 1}}));
}

// Only a regular file is read (a link to one is fine); anything else is refused as a missing
// file is, and at once: a FIFO with no writer would block an open made for reading.
TEST_F(SeedFileFolderTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(mkfifo(temp.file("plugin/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", temp.path() / "plugin" / "zero");
    std::filesystem::create_symlink("/dev/null", temp.path() / "plugin" / "null");
    std::filesystem::create_symlink("sub/inside.txt", temp.path() / "plugin" / "link.txt");
    std::filesystem::create_symlink("sub", temp.path() / "plugin" / "folder_link");
    // What counts is the type of a link's target: the links to devices and to a folder are
    // refused, while link.txt below is read.
    const char *const refused[] = {"fifo", "zero", "null", "sub", "folder_link", "."};
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        Seeded seeded = seedFrom(std::string("file(") + name + ")", 3, 3, settings());
        EXPECT_FALSE(seeded.repaint);
        EXPECT_EQ(seeded.live, Cells{});
    }
    Seeded linked = seedFrom("file(link.txt)", 3, 3, settings());
    EXPECT_TRUE(linked.repaint);
    EXPECT_EQ(linked.live, (Cells{{1, 1}}));
}

// contents is a std::string so that it can hold NUL bytes; building such a text from a literal
// needs its length, 6 for "1 1", a line end, NUL and "#".
struct OddFile {
    const char *what;
    std::string contents;
    int x_num, y_num;
    Cells live;
};

TEST_F(SeedFileFolderTest, OddFilesAreReadSafely) {
    std::string binary = "2 2\n";
    // 37 is odd, so each run of 256 steps gives every byte value once; the 4096 bytes hold each
    // value 16 times, with NUL and line ends among them.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>(i * 37 % 256);
    // The header sets where the pattern starts, not where it ends: "1 1" on a 3x3 board starts at
    // (1, 1), and longer or further rows go on to the board's edge and are dropped beyond it.
    // Empty lines do not count as rows, so "#" after 200000 line ends is still in the first one.
    const OddFile files[] = {
        {"empty", "", 3, 3, {}},
        {"header only", "1 1", 3, 3, {}},
        {"no digits", "x y\n#\n", 3, 3, {}},
        {"signs", "+1 -1\n#\n", 3, 3, {{1, 1}}},
        {"numbers run together", "1-1\n#\n", 3, 3, {{1, 1}}},
        {"huge size", "99999999999 1\n#\n", 3, 3, {}},
        {"huge negative size", "-99999999999 -99999999999\n#\n", 3, 3, {}},
        {"NUL bytes are dead cells", std::string("1 1\n\0#", 6), 3, 3, {{1, 2}}},
        {"a million columns, no line end",
         "1 1\n" + std::string(1000000, '#'),
         3,
         3,
         {{1, 1}, {1, 2}}},
        {"a hundred thousand rows", "1 1\n" + std::string(200000, '\n') + "#", 3, 3, {{1, 1}}},
        {"rows past the board",
         [] {
             std::string rows = "1 1\n";
             for (int i = 0; i < 100000; ++i)
                 rows += "#\n";
             return rows;
         }(),
         3,
         3,
         {{1, 1}, {2, 1}}},
        {"binary", binary, 2, 2, {{0, 1}, {1, 1}}},
        // A Ctrl-Z byte is an ordinary dead cell on every build: the file is read in binary.
        {"Ctrl-Z", "3 3\n#\x1a#\n\x1a\n#", 3, 3, {{0, 0}, {0, 2}, {2, 0}}},
    };
    for (const OddFile &f : files) {
        SCOPED_TRACE(f.what);
        temp.write("plugin/odd.txt", f.contents);
        Seeded seeded = seedFrom("file(odd.txt)", f.x_num, f.y_num, settings());
        EXPECT_TRUE(seeded.repaint);
        EXPECT_EQ(seeded.live, f.live);
    }
}

} // namespace

namespace {

struct SampleCase {
    const char *initSpec;
    int x_num, y_num;
    std::size_t live;
};

// The patterns shipped with the plug-in load at the board sizes the README gives for them.
TEST(SeedFileTest, SamplePatternsLoad) {
    const std::string settings = VERDANTILE_SAMPLE_PATTERNS "/Verdantile.rc";
    // The width limit is tested from both sides: the gun shows its 36 cells on 36 columns and none
    // on 35, the pulsar 48 on 16 columns and none on 15. repaint is true in both cases, since the
    // file was read.
    const SampleCase cases[] = {
        {"file(glider.txt)", 16, 16, 5},        {"file(blinker.txt)", 16, 16, 3},
        {"file(r-pentomino.txt)", 16, 16, 5},   {"file(gosper-gun.txt)", 40, 14, 36},
        {"file(gosper-gun.txt)", 36, 9, 36},    {"file(gosper-gun.txt)", 35, 9, 0},
        {"file(pulsar-16x16.txt)", 16, 16, 48}, {"file(pulsar-16x16.txt)", 15, 16, 0},
    };
    for (const SampleCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.initSpec << " on " << c.x_num << "x" << c.y_num);
        Seeded seeded = seedFrom(c.initSpec, c.x_num, c.y_num, settings);
        EXPECT_TRUE(seeded.repaint);
        EXPECT_EQ(seeded.live.size(), c.live);
    }
}

} // namespace
