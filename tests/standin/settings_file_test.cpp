#include "standin/control.h"
#include "standin/win32.h"

#include "host/shell_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public testing::Test {
  protected:
    void SetUp() override {
        standin::reset();
        std::string pattern = (fs::temp_directory_path() / "standin-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "Verdantile.rc").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    void write(const std::string &text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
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
    EXPECT_EQ(ReadInt(path.c_str(), "b:", 0), -2147483647 - 1);
    EXPECT_EQ(ReadInt(path.c_str(), "c:", 0), 5);
}

TEST_F(SettingsFileTest, MissingOrUnreadableFilesGiveDefaults) {
    EXPECT_EQ(ReadInt(path.c_str(), "verdantile.x:", 3), 3);
    EXPECT_STREQ(ReadString(path.c_str(), "verdantile.init:", "none"), "none");
    EXPECT_EQ(ReadInt(folder.c_str(), "verdantile.x:", 4), 4) << "a folder is not a file";
    EXPECT_EQ(ReadInt(nullptr, "verdantile.x:", 5), 5);
}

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
    WriteString(path.c_str(), "verdantile.init:", "a\nverdantile.x: 666\r");
    WriteInt(path.c_str(), "verdantile.x:", 1);
    EXPECT_EQ(read(), "verdantile.init: a verdantile.x: 666 \n"
                      "verdantile.x: 1\n");
    std::string longText(100000, 'z');
    WriteString(path.c_str(), "verdantile.init:", longText.c_str());
    EXPECT_EQ(ReadString(path.c_str(), "verdantile.init:", ""), longText);
}

TEST_F(SettingsFileTest, AFailedWriteAtAnyStepLeavesTheOldFileAndNoTemporary) {
    const std::string before = "verdantile.x: 10\nuser line\n";
    for (auto step : {standin::SettingsWriteStep::Open, standin::SettingsWriteStep::Write,
                      standin::SettingsWriteStep::Flush, standin::SettingsWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        write(before);
        standin::failNextSettingsWrite(step);
        WriteInt(path.c_str(), "verdantile.x:", 20);
        EXPECT_EQ(read(), before);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Verdantile.rc"});
        WriteInt(path.c_str(), "verdantile.x:", 30);
        EXPECT_EQ(read(), "verdantile.x: 30\nuser line\n") << "the fault hits once";
    }
}

TEST_F(SettingsFileTest, AWriteNeverReplacesAFileItCannotRead) {
    write("verdantile.x: 10\n");
    fs::permissions(path, fs::perms::none);
    bool readable = static_cast<bool>(std::ifstream(path));
    WriteInt(path.c_str(), "verdantile.x:", 20);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    if (readable)
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_EQ(read(), "verdantile.x: 10\n");
}

TEST_F(SettingsFileTest, ReadStringTextSurvivesUntilTheNextRead) {
    write("a: first\nb: second\n");
    const char *first = ReadString(path.c_str(), "a:", "");
    std::string copy = first;
    EXPECT_EQ(copy, "first");
    // A previous result passed back as the default is still read correctly.
    EXPECT_STREQ(ReadString(path.c_str(), "missing:", first), "first");
    EXPECT_STREQ(ReadString(path.c_str(), "b:", first), "second");
}
