// Lines meant for the plug-in that it does not read: which lines count, and what each is taken
// to have meant. The keys are those the plug-in reads, as the store collects them.
#include "hostkit/settings_store.h"
#include "hostkit/stray_settings.h"

#include <gtest/gtest.h>

namespace {

const std::set<std::string> KEYS_READ = {"verdantile.x_num", "verdantile.y_num", "verdantile.init",
                                         "verdantile.always_on_top"};

TEST(StraySettingsTest, LinesMeantForThePluginThatItDoesNotRead) {
    struct Case {
        const char *line;
        const char *reported; // empty: the line is fine, or not the plug-in's
    };
    const Case cases[] = {
        {"verdantile.x_num: 8", ""},
        {"  VERDANTILE.X_Num :  8  # mine", ""},
        {"# verdantile.xnum: 8", ""},
        {"other.x_num: 8", ""},
        {"colour: blue", ""},
        {"verdantile.xnum: 8",
         "\"verdantile.xnum: 8\" is not read: no such key (verdantile.x_num:?)"},
        {"x_num: 8", "\"x_num: 8\" is not read: no such key (verdantile.x_num:?)"},
        {"verdantile.y_num = 8", "\"verdantile.y_num = 8\" is not read: a key ends in a colon "
                                 "(verdantile.y_num:?)"},
        {"verdantile.init = file(a:b)",
         "\"verdantile.init = file(a:b)\" is not read: a key ends in "
         "a colon (verdantile.init:?)"},
        {"y_num 8", "\"y_num 8\" is not read: a key ends in a colon (verdantile.y_num:?)"},
        {"verdantile.speed: 100", "\"verdantile.speed: 100\" is not read: no such key"},
        {"verdantile.x\x1b[2J: 1", "\"verdantile.x\\x1B[2J: 1\" is not read: no such key"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<hostkit::StrayLine> stray =
            hostkit::strayLines(std::string("\xEF\xBB\xBF\r\n") + c.line + "\r\n", KEYS_READ);
        if (!*c.reported) {
            EXPECT_TRUE(stray.empty()) << stray.front().text;
            continue;
        }
        ASSERT_EQ(stray.size(), 1u);
        EXPECT_EQ(stray[0].line, 2);
        EXPECT_EQ(stray[0].text, c.reported);
    }
}

// A read key given twice: the second line is named with the first, which is the one read; a
// third is named too, and a commented-out line counts for nothing.
TEST(StraySettingsTest, ASecondLineForAReadKeyNamesTheFirst) {
    std::vector<hostkit::StrayLine> stray =
        hostkit::strayLines("verdantile.x_num: 20\n# verdantile.x_num: 30\nVerdantile.X_Num: 40\n"
                            "verdantile.y_num: 8\n  verdantile.x_num :50\n",
                            KEYS_READ);
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(stray[0].line, 3);
    EXPECT_EQ(stray[0].text, "\"Verdantile.X_Num: 40\" is not read: line 1 sets verdantile.x_num: "
                             "too, and is the one read");
    EXPECT_EQ(stray[1].line, 5);
    EXPECT_EQ(stray[1].text, "\"verdantile.x_num :50\" is not read: line 1 sets verdantile.x_num: "
                             "too, and is the one read");
}

// A file of one mistake repeated, with a key far longer than any known one: a few lines and a
// count, at once.
TEST(StraySettingsTest, AFileOfMistakesGetsAFewLinesAndACount) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "verdantile." + std::string(1000, 'q') + ": 1\n";
    std::vector<hostkit::StrayLine> stray = hostkit::strayLines(text, KEYS_READ);
    ASSERT_EQ(stray.size(), 21u);
    EXPECT_EQ(stray[19].line, 20);
    EXPECT_EQ(stray[20].line, 0);
    EXPECT_EQ(stray[20].text, "980 more lines like these are not read");
}

// The store measures by the keys the plug-in read from each file, and reports once.
TEST(StraySettingsTest, TheStoreReportsStrayLinesOfWhatWasReadWhenProblemsAreTaken) {
    static std::string file;
    file = "verdantile.x_num: 8\nverdantile.ynum: 8\n";
    const hostkit::SettingsFileOps ops = {[](const std::string &) {
                                              hostkit::FileRead read;
                                              read.outcome = hostkit::FileRead::Read;
                                              read.text = file;
                                              return read;
                                          },
                                          [](const std::string &, const std::string &,
                                             std::optional<unsigned>,
                                             std::string &) { return true; },
                                          [](const std::string &) {}};
    hostkit::SettingsStore store(ops);
    store.readInt("rc", "verdantile.x_num:", 16);
    store.readInt("rc", "verdantile.y_num:", 16);
    std::vector<hostkit::SettingsProblem> problems = store.takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "rc");
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].text,
              "\"verdantile.ynum: 8\" is not read: no such key (verdantile.y_num:?)");
    EXPECT_TRUE(store.takeProblems().empty());
}

} // namespace
