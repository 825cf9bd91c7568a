/*
 * Tests reading and writing a settings file of "key: value" lines, from single values up to
 * batches saved as one. Each test gets its own temporary folder, puts raw bytes in the file with
 * write(), calls the Read and Write functions or the batch calls, and compares the bytes that
 * read() returns. Reads that meet a bad value queue a problem, which takeSettingsProblems hands
 * over once. A batch runs from beginSettingsBatch to commitSettingsBatch, which returns the
 * failures, while a failed write outside a batch ends up among the problems. Several tests also
 * list the folder, since a save must leave no temporary file behind.
 */
#include "standin/process.h"
#include "standin/settings.h"
#include "standin/win32.h"

#include "shellapi/shell_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public testing::Test {
  protected:
    void SetUp() override {
        standin::reset();
        // mkdtemp replaces the six X characters in the string itself, so the pattern has to be
        // writable and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "standin-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "Verdantile.rc").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Binary mode keeps CR and LF as given, which the byte comparisons rely on. The stream is a
    // temporary, so it is flushed and closed before the next statement reads the file.
    void write(const std::string &text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The order of a directory listing is unspecified, so a test that expects more than one name
    // sorts the result first. Names inside subfolders are not listed.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    std::string path;
};

} // namespace

// The colon belongs to the key asked for. That is why "verdantile.x:" passes over the two x_num
// lines and finds -7 in the last one, and why the first x_num line gives 32 although a later one
// says 8.
TEST_F(SettingsFileTest, ReadsKeysIgnoringCaseFirstMatchWinning) {
    write("# comment: not a key\n"
          "Verdantile.X_Num:   32  \r\n"
          "verdantile.x_num: 8\n"
          "verdantile.always_on_top: FALSE\n"
          "verdantile.init:\tfile(glider.txt) \n"
          "verdantile.x:-7");
    const char *p = path.c_str();
    EXPECT_EQ(ReadInt(p, "verdantile.x_num:", 16), 32);
    EXPECT_EQ(ReadInt(p, "verdantile.x:", 0), -7) << "last line without a newline";
    EXPECT_EQ(ReadInt(p, "verdantile.y:", 64), 64);
    EXPECT_FALSE(ReadBool(p, "verdantile.always_on_top:", true));
    EXPECT_STREQ(ReadString(p, "VERDANTILE.INIT:", "random(30/100)"), "file(glider.txt)");
    EXPECT_STREQ(ReadString(p, "verdantile.variation:", "23/3"), "23/3");
}

// A value counts as a number only if the whole of it is one and it fits an int: "12abc" and "1 2"
// are not cut down to 12 and 1, and 2147483648 is one past the largest. The bool is read with both
// defaults, because a single one could not tell a default from a parsed value.
TEST_F(SettingsFileTest, ValuesThatAreNotNumbersOrBooleansGiveTheDefault) {
    const char *values[] = {"",   "abc",  "12abc",      "1 2",         "+",
                            "-",  "0x10", "2147483648", "-2147483649", "99999999999999999999999",
                            "3.5"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        write(std::string("verdantile.x: ") + value + "\nverdantile.always_on_top: " + value +
              "\n");
        EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 42), 42);
        EXPECT_TRUE(ReadBool(path.c_str(), "verdantile.always_on_top:", true));
        EXPECT_FALSE(ReadBool(path.c_str(), "verdantile.always_on_top:", false));
    }
    write("a: 2147483647\nb: -2147483648\nc: +05\n");
    EXPECT_EQ(ReadInt(path.c_str(), "a:", 0), 2147483647);
    // The literal 2147483648 does not fit an int, so the smallest value is written as a
    // subtraction.
    EXPECT_EQ(ReadInt(path.c_str(), "b:", 0), -2147483647 - 1);
    EXPECT_EQ(ReadInt(path.c_str(), "c:", 0), 5);
}

TEST_F(SettingsFileTest, MissingOrUnreadableFilesGiveDefaults) {
    // Nothing has been written yet, so the path names no file here.
    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 3), 3);
    EXPECT_STREQ(ReadString(path.c_str(), "verdantile.init:", "none"), "none");
    EXPECT_EQ(ReadInt(folder.c_str(), "verdantile.x:", 4), 4) << "a folder is not a file";
    EXPECT_EQ(ReadInt(nullptr, "verdantile.x:", 5), 5);
}

// Replacing 10 by -5 touches those two characters alone: the key's capitals, the three blanks
// before the value and those after it stay. The second verdantile.x line keeps its 99, since reads
// take the first match. The last line has no ending, so it is given one before the new keys are
// added, and CR LF is used because the file uses it.
TEST_F(SettingsFileTest, WritesReplaceInPlaceAppendAndKeepEveryOtherByte) {
    const std::string before = "# my settings\r\n"
                               "VERDANTILE.X:   10   \r\n"
                               "verdantile.variation: 23/36\r\n"
                               "garbage without colon\r\n"
                               "verdantile.x: 99\r\n"
                               "last line: kept";
    write(before);
    WriteInt(path.c_str(), "verdantile.x:", -5);
    WriteBool(path.c_str(), "verdantile.always_on_top:", false);
    WriteString(path.c_str(), "verdantile.init:", "random(50/100)");
    EXPECT_EQ(read(), "# my settings\r\n"
                      "VERDANTILE.X:   -5   \r\n"
                      "verdantile.variation: 23/36\r\n"
                      "garbage without colon\r\n"
                      "verdantile.x: 99\r\n"
                      "last line: kept\r\n"
                      "verdantile.always_on_top: false\r\n"
                      "verdantile.init: random(50/100)\r\n");
    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 0), -5);
    EXPECT_FALSE(ReadBool(path.c_str(), "verdantile.always_on_top:", true));
}

TEST_F(SettingsFileTest, AWriteCreatesAMissingFileAndKeepsValuesOnOneLine) {
    // Were the line feed kept, the text after it would become a line of its own and the value of
    // verdantile.x would read as 666. Both line breaks turn into blanks instead, so the key is
    // still missing when the next call adds it.
    WriteString(path.c_str(), "verdantile.init:", "a\nverdantile.x: 666\r");
    WriteInt(path.c_str(), "verdantile.x:", 1);
    EXPECT_EQ(read(), "verdantile.init: a verdantile.x: 666 \n"
                      "verdantile.x: 1\n");
    // A value far longer than a usual line buffer has to come back whole.
    std::string longText(100000, 'z');
    WriteString(path.c_str(), "verdantile.init:", longText.c_str());
    EXPECT_EQ(ReadString(path.c_str(), "verdantile.init:", ""), longText);
}

TEST_F(SettingsFileTest, AFailedWriteAtAnyStepLeavesTheOldFileAndNoTemporary) {
    const std::string before = "verdantile.x: 10\nuser line\n";
    // The steps follow the order of a save: open a temporary, write it, flush it, rename it over
    // the old file. A fault at any of them has to leave the old bytes and remove the temporary, so
    // the folder lists one name.
    for (auto step : {standin::SettingsWriteStep::Open, standin::SettingsWriteStep::Write,
                      standin::SettingsWriteStep::Flush, standin::SettingsWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        write(before);
        standin::failNextSettingsWrite(step);
        WriteInt(path.c_str(), "verdantile.x:", 20);
        EXPECT_EQ(read(), before);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Verdantile.rc"});
        // This second write has no fault waiting for it, so it shows that the failed save left
        // nothing behind that blocks a later one.
        WriteInt(path.c_str(), "verdantile.x:", 30);
        EXPECT_EQ(read(), "verdantile.x: 30\nuser line\n") << "the fault hits once";
    }
}

TEST_F(SettingsFileTest, AWriteNeverReplacesAFileItCannotRead) {
    write("verdantile.x: 10\n");
    fs::permissions(path, fs::perms::none);
    // Probed while the permissions are still off. A user such as root reads the file anyway, and
    // then the write may rightly replace it, so the test has nothing to check.
    bool readable = static_cast<bool>(std::ifstream(path));
    WriteInt(path.c_str(), "verdantile.x:", 20);
    // Given back before the skip and before read(), which could not open the file otherwise.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    if (readable)
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_EQ(read(), "verdantile.x: 10\n");
}

TEST_F(SettingsFileTest, ReadStringTextSurvivesUntilTheNextRead) {
    write("a: first\nb: second\n");
    // The result is a plain pointer whose text lasts until the next read, so a caller that needs
    // it longer copies it.
    const char *first = ReadString(path.c_str(), "a:", "");
    std::string copy = first;
    EXPECT_EQ(copy, "first");
    // A previous result passed back as the default is still read correctly.
    EXPECT_STREQ(ReadString(path.c_str(), "missing:", first), "first");
    EXPECT_STREQ(ReadString(path.c_str(), "b:", first), "second");
}

// How values read, one file per case: the first line whose key matches gives the value.
TEST_F(SettingsFileTest, ReadsTheFileAsPeopleWriteIt) {
    struct Case {
        const char *name;
        std::string file;
        const char *expected; // the value of "k:", or null for none (the default)
    };
    // A # or ! starts a comment at the start of a line, after optional blanks, or after a blank
    // that follows the colon. So "a#b.txt" and "k:#x" keep their marks, while "k:   # later" has
    // an empty value. The byte-order mark is skipped at the start of the file alone; on the second
    // line it becomes part of the key, and "k:" is not found.
    const Case cases[] = {
        {"byte-order mark before the first key", "\xEF\xBB\xBFk: 1\n", "1"},
        {"a mark elsewhere is part of the key", "a: 0\n\xEF\xBB\xBFk: 1\n", nullptr},
        {"# comment", "# k: 1\nk: 2\n", "2"},
        {"! comment", "! k: 1\nk: 2\n", "2"},
        {"indented comment", "  \t# k: 1\nk: 2\n", "2"},
        {"trailing comment", "k: false  # do not cover my windows\n", "false"},
        {"trailing ! comment after a tab", "k: 23/3\t! Conway, 1970\n", "23/3"},
        {"a mark inside a word is text", "k: file(a#b.txt)\n", "file(a#b.txt)"},
        {"a mark right after the colon is text", "k:#x\n", "#x"},
        {"only a comment: an empty value", "k:   # later\n", ""},
        {"lone CR ends lines", "a: 1\rk: 2\rb: 3", "2"},
        {"CR LF, LF and CR mixed", "a: 1\r\nb: 2\nk: 3\r", "3"},
        {"no line end at the end", "a: 1\nk: 4", "4"},
        {"a blank line of CR LF", "\r\n\r\nk: 5\r\n", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file);
        // The null default tells a key that is missing from one whose value is empty, which gives
        // "".
        const char *value = ReadString(path.c_str(), "k:", nullptr);
        if (c.expected)
            EXPECT_STREQ(value, c.expected);
        else
            EXPECT_EQ(value, nullptr);
    }
    write("verdantile.always_on_top: false  # do not cover my windows\n");
    EXPECT_FALSE(ReadBool(path.c_str(), "verdantile.always_on_top:", true));
}

// Each write against a file as a user left it: only the value's bytes change, or a line is
// added that ends like the lines before it.
TEST_F(SettingsFileTest, WritesKeepEverythingTheUserWrote) {
    struct Case {
        const char *name;
        std::string before;
        std::string value; // for "k:", as a text
        std::string after;
        const char *reads; // the value read back
    };
    // The blanks around a value decide how it reads back, so writes treat them with care. Putting
    // 7 into "k:   # later" adds a blank after it, since "7# later" would read as one text.
    // Writing "#x" drops the blank after the colon, since "k: #x" would read as an empty value
    // with a comment. In "a\r\nb" each of the two characters becomes a blank, which gives two.
    const Case cases[] = {
        {"new value keeps the trailing comment", "k: 10   # left edge\r\n", "300",
         "k: 300   # left edge\r\n", "300"},
        {"same value keeps the line", "K:\tmenu  ! mine\n", "menu", "K:\tmenu  ! mine\n", "menu"},
        {"byte-order mark kept, first key found", "\xEF\xBB\xBFk: 1\r\n", "2",
         "\xEF\xBB\xBFk: 2\r\n", "2"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "2", "\xEF\xBB\xBFk: 2\n", "2"},
        {"lone CR last line: the new line ends in CR", "a: 1\r\nb: 2\r", "3",
         "a: 1\r\nb: 2\rk: 3\r", "3"},
        {"unended last line takes the last ending", "a: 1\r\nb: 2", "3", "a: 1\r\nb: 2\r\nk: 3\r\n",
         "3"},
        {"comments kept byte for byte", "# k: 1\n!k:2\n", "3", "# k: 1\n!k:2\nk: 3\n", "3"},
        {"a value into an empty one before a comment", "k:   # later\n", "7", "k:   7 # later\n",
         "7"},
        {"an empty value before a comment", "k: 7 # later\n", "", "k:  # later\n", ""},
        {"a value that starts with a mark follows the colon", "k: 1\n", "#x", "k:#x\n", "#x"},
        {"line breaks in a value become blanks", "", "a\r\nb", "k: a  b\n", "a  b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        WriteString(path.c_str(), "k:", c.value.c_str());
        // The bytes are compared before the value is read back, so a wrong edit shows even where
        // the value still reads right.
        EXPECT_EQ(read(), c.after);
        EXPECT_STREQ(ReadString(path.c_str(), "k:", "(none)"), c.reads);
    }
    // The same with the typed writers: a value that reads the same keeps its spelling.
    write("k: FALSE # mine\nn: +7\n");
    // The writers compare what the line means with the new value, not the text: FALSE already
    // reads as false and +7 as 7, so neither line is rewritten.
    WriteBool(path.c_str(), "k:", false);
    WriteInt(path.c_str(), "n:", 7);
    EXPECT_EQ(read(), "k: FALSE # mine\nn: +7\n");
}

TEST_F(SettingsFileTest, BadValuesAreReportedAndKeptUntilReallyRewritten) {
    write("# mine\n"
          "verdantile.x: 12abc\n"
          "verdantile.always_on_top: maybe  # not sure\n"
          "verdantile.y: 99999999999\n"
          "verdantile.x_num: \x1b[31m\n");
    const char *p = path.c_str();
    EXPECT_EQ(ReadInt(p, "verdantile.x:", 0), 0);
    EXPECT_TRUE(ReadBool(p, "verdantile.always_on_top:", true));
    EXPECT_EQ(ReadInt(p, "verdantile.y:", 64), 64);
    EXPECT_EQ(ReadInt(p, "verdantile.x_num:", 16), 16);
    // The same bad value on the same line is reported once, which keeps the count below at four
    // after five reads.
    EXPECT_EQ(ReadInt(p, "verdantile.x:", 0), 0) << "a second read reports nothing new";
    std::vector<standin::SettingsProblem> problems = standin::takeSettingsProblems();
    ASSERT_EQ(problems.size(), 4u);
    const std::pair<int, std::string> expected[] = {
        {2, "verdantile.x: \"12abc\" is not a whole number; 0 is used"},
        {3, "verdantile.always_on_top: \"maybe\" is not true or false; true is used"},
        {4, "verdantile.y: \"99999999999\" is out of range (-2147483648 to 2147483647); 64 is "
            "used"},
        {5, "verdantile.x_num: \"\\x1B[31m\" is not a whole number; 16 is used"},
    };
    // The problems come in the order of the reads, which here is also the order of the lines. Each
    // text names the default that its read was given, such as 64 for verdantile.y.
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].file, path);
        EXPECT_EQ(problems[i].line, expected[i].first);
        EXPECT_EQ(problems[i].text, expected[i].second);
    }
    EXPECT_TRUE(standin::takeSettingsProblems().empty()) << "taken once";

    // Writing back the defaults the reads gave keeps the user's lines; a new value replaces.
    WriteInt(p, "verdantile.x:", 0);
    WriteBool(p, "verdantile.always_on_top:", true);
    // The earlier read of verdantile.y gave 64, so 80 is a real change and replaces the bad text.
    // For the two keys above, the value written equals the one the read gave, so "12abc" and
    // "maybe" stay for the user to correct.
    WriteInt(p, "verdantile.y:", 80);
    EXPECT_EQ(read(), "# mine\n"
                      "verdantile.x: 12abc\n"
                      "verdantile.always_on_top: maybe  # not sure\n"
                      "verdantile.y: 80\n"
                      "verdantile.x_num: \x1b[31m\n");
}

class NotAFileTest : public SettingsFileTest, public testing::WithParamInterface<const char *> {
  protected:
    // Puts something that is no regular file where the settings file goes.
    void makeIt() {
        // A std::string makes the comparisons below go by content; two const char pointers would
        // be compared by address.
        const std::string kind = GetParam();
        if (kind == "named pipe")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (kind == "link to /dev/zero")
            fs::create_symlink("/dev/zero", path);
        else
            fs::create_directory(path);
    }
};

// Opening a pipe for reading normally waits until someone opens it for writing, and /dev/zero
// never comes to an end. The kind of file therefore has to be checked without a blocking open and
// before any reading, through the link as well.
TEST_P(NotAFileTest, IsReportedWithoutBlockingAndNeverReplaced) {
    makeIt();
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 3), 3);
    EXPECT_STREQ(ReadString(path.c_str(), "verdantile.init:", "none"), "none");
    std::vector<standin::SettingsProblem> problems = standin::takeSettingsProblems();
    // Two reads of the same file give one problem. Its line is 0, because it concerns the file and
    // not a line in it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_NE(problems[0].text.find("not a regular file"), std::string::npos) << problems[0].text;

    // Within a batch the failure comes back from the commit, with the file and the reason, so it
    // can be checked directly.
    standin::beginSettingsBatch();
    WriteInt(path.c_str(), "verdantile.x:", 1);
    std::vector<standin::SettingsSaveFailure> failures = standin::commitSettingsBatch();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, path);
    EXPECT_NE(failures[0].reason.find("cannot be read"), std::string::npos) << failures[0].reason;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    // symlink_status looks at the link itself, where status would follow it to its target. A save
    // that renamed its file over the path would show up here as a regular file.
    const fs::file_status kept = fs::symlink_status(path);
    EXPECT_NE(kept.type(), fs::file_type::regular) << "left as it was";
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Verdantile.rc"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest,
                         testing::Values("named pipe", "link to /dev/zero", "folder"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             // The framework accepts letters, digits and underscores in these
                             // names, so "link to /dev/zero" becomes link_to__dev_zero. The cast
                             // is needed because isalnum is undefined for negative char values.
                             for (char &c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(SettingsFileTest, AWriteGoesThroughLinksAndKeepsThem) {
    fs::create_directory(folder / "real");
    struct Case {
        const char *name;
        fs::path linkTo; // as the link holds it
        fs::path target; // the file it names
    };
    // A relative link counts from the folder that holds the link, not from the current one, so
    // "real/rel.rc" names a file below the test's folder. In the dangling case the target does not
    // exist yet and the write has to create it there, not in place of the link.
    const Case cases[] = {
        {"absolute", folder / "real" / "mine.rc", folder / "real" / "mine.rc"},
        {"relative, into another folder", "real/rel.rc", folder / "real" / "rel.rc"},
        {"dangling: the target is made", "real/new.rc", folder / "real" / "new.rc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the link of the round before and not its target; in the first round there
        // is nothing to remove, which is no error.
        fs::remove(path);
        fs::create_symlink(c.linkTo, path);
        if (std::string(c.name).find("dangling") == std::string::npos)
            std::ofstream(c.target, std::ios::binary) << "# linked\nverdantile.x: 1\n";
        WriteInt(path.c_str(), "verdantile.x:", 2);
        EXPECT_TRUE(fs::is_symlink(path));
        // The link must keep its text as well: a relative one rewritten as an absolute path would
        // still read correctly but break once the folder is moved.
        EXPECT_EQ(fs::read_symlink(path), c.linkTo);
        EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 0), 2);
        EXPECT_EQ(ReadInt(c.target.c_str(), "verdantile.x:", 0), 2);
    }
    // Capitals sort before small letters, so Verdantile.rc comes first. A temporary left beside
    // the link would show as a third name.
    std::vector<std::string> names = filesInFolder();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Verdantile.rc", "real"}));
}

// A pid no process has any more: a child's, reaped.
long deadPid() {
    pid_t child = fork();
    // The child leaves by _exit, so it runs none of the exit handlers and flushes none of the
    // buffers it inherited from the test program.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its pid and would pass for a live
    // process.
    waitpid(child, nullptr, 0);
    return long(child);
}

TEST_F(SettingsFileTest, TheFirstReadClearsOnlyWhatSavesOfGoneProcessesLeft) {
    write("verdantile.x: 1\n");
    const std::string dead = std::to_string(deadPid());
    // A save's temporary is named after the settings file, then ".saving.", the writer's pid, a
    // dot and a number. Both names fit and their pid belongs to no process, so they may go.
    const std::string cleared[] = {"Verdantile.rc.saving." + dead + ".0",
                                   "Verdantile.rc.saving." + dead + ".17"};
    // Live writers' files (pid 1 is always there; a lock held here), other files' temporaries,
    // names of no save and a folder stay.
    const std::string locked = "Verdantile.rc.saving." + dead + ".3";
    // Each name misses one condition: pid 1 is alive, the second file is locked, the third belongs
    // to another settings file, and the rest lack the number, the numeric pid or the ".saving."
    // part.
    const std::string kept[] = {"Verdantile.rc.saving.1.0",       locked,
                                "other.rc.saving." + dead + ".0", "Verdantile.rc.saving",
                                "Verdantile.rc.saving." + dead,   "Verdantile.rc.saving.x.0",
                                "Verdantile.rc.tmp4242.0"};
    for (const std::string &name : cleared)
        std::ofstream(folder / name) << "half";
    for (const std::string &name : kept)
        std::ofstream(folder / name) << "mine";
    // The name fits a dead writer's temporary exactly; being a folder is what keeps it.
    fs::create_directory(folder / ("Verdantile.rc.saving." + dead + ".9"));
    // An flock belongs to the open file and not to the process, so a second open of the same file
    // meets the lock even from within this test. That lets the test play a live writer under a
    // dead pid.
    int lock = open((folder / locked).c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 0), 1);
    // The lock has to last until the read has done its clearing, so the file is closed afterwards.
    close(lock);
    std::vector<std::string> names = filesInFolder();
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back("Verdantile.rc");
    expected.push_back("Verdantile.rc.saving." + dead + ".9");
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(SettingsFileTest, ABatchHoldsItsWritesAndSavesThemOnce) {
    const std::string before = "# board\r\nverdantile.x: 5\r\n";
    write(before);
    struct stat old;
    ASSERT_EQ(stat(path.c_str(), &old), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    standin::beginSettingsBatch();
    WriteInt(path.c_str(), "verdantile.x:", 6);
    WriteInt(path.c_str(), "verdantile.y:", 7);
    WriteString(path.c_str(), "verdantile.init:", "none");
    EXPECT_EQ(read(), before) << "nothing on disk before the commit";
    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 0), 6) << "reads see the batch";
    // A line added from outside during the batch is not seen: the batch works on the text it
    // loaded at its first use, so the key still gives the default 16.
    std::ofstream(path, std::ios::app) << "verdantile.x_num: 9\r\n";
    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x_num:", 16), 16) << "read once per batch";
    // Takes the outside line out again, so that the text expected after the commit comes from the
    // three held writes alone.
    write(before);
    EXPECT_TRUE(standin::commitSettingsBatch().empty());
    EXPECT_EQ(read(), "# board\r\nverdantile.x: 6\r\nverdantile.y: 7\r\nverdantile.init: none\r\n");
    struct stat saved;
    ASSERT_EQ(stat(path.c_str(), &saved), 0);
    // A save puts a new file in place of the old one, and a new file would get default permissions
    // unless the old 0640 were carried over.
    EXPECT_EQ(saved.st_mode & 07777, 0640u) << "the replacement keeps the permissions";

    // A batch that changes nothing leaves the file itself alone.
    standin::beginSettingsBatch();
    WriteInt(path.c_str(), "verdantile.x:", 6);
    EXPECT_TRUE(standin::commitSettingsBatch().empty());
    struct stat again;
    ASSERT_EQ(stat(path.c_str(), &again), 0);
    // Replacing a file gives it a new inode number, so the same number shows that no save took
    // place. Comparing the bytes could not tell the two apart.
    EXPECT_EQ(again.st_ino, saved.st_ino);
    EXPECT_TRUE(standin::commitSettingsBatch().empty()) << "a commit without a batch";
}

TEST_F(SettingsFileTest, AFailedBatchKeepsTheWholeOldFileAndSaysWhy) {
    const std::string before = "verdantile.x: 10\nuser line\n";
    const std::pair<standin::SettingsWriteStep, const char *> steps[] = {
        {standin::SettingsWriteStep::Open, "cannot create"},
        {standin::SettingsWriteStep::Write, "No space left on device"},
        {standin::SettingsWriteStep::Flush, "to the disk"},
        {standin::SettingsWriteStep::Rename, "cannot rename"},
    };
    for (const auto &[step, reason] : steps) {
        SCOPED_TRACE(reason);
        write(before);
        standin::failNextSettingsWrite(step);
        standin::beginSettingsBatch();
        WriteInt(path.c_str(), "verdantile.x:", 20);
        WriteInt(path.c_str(), "verdantile.y:", 30);
        std::vector<standin::SettingsSaveFailure> failures = standin::commitSettingsBatch();
        // Two writes were held but the file is saved once, so there is one failure for the file
        // and not one for each key.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].file, path);
        EXPECT_NE(failures[0].reason.find(reason), std::string::npos) << failures[0].reason;
        // Neither key may have reached the disk: verdantile.x is still 10 and verdantile.y is
        // absent.
        EXPECT_EQ(read(), before);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Verdantile.rc"});
    }
    // A lone write that fails is reported as a problem.
    standin::failNextSettingsWrite(standin::SettingsWriteStep::Rename);
    // The file still holds 10 from the last round, so 20 is a real change and the save gets as far
    // as the rename. Without a commit to return the failure, it is queued as a problem that names
    // the key.
    WriteInt(path.c_str(), "verdantile.x:", 20);
    std::vector<standin::SettingsProblem> problems = standin::takeSettingsProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].text.find("verdantile.x: not saved: cannot rename"), std::string::npos)
        << problems[0].text;
}
