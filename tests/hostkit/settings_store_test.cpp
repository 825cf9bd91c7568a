// The store's policy seen through the operations record: what it reads and replaces, and when.
#include "hostkit/settings_store.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The functions gathered in MEMORY share this map and the two variables below, so SetUp has to
// reset all three, or files and counts from one test would show up in the next.
std::map<std::string, std::string> disk;
int replaces = 0;
bool failReplace = false;

// For a path that is not in the map, the FileRead comes back as constructed: outcome is set to
// Read only when the file is found.
hostkit::FileRead readDisk(const std::string &path) {
    hostkit::FileRead read;
    if (auto found = disk.find(path); found != disk.end()) {
        read.outcome = hostkit::FileRead::Read;
        read.text = found->second;
    }
    return read;
}

// The call is counted before failReplace is looked at, so replaces counts attempts, failed ones
// included. A failed attempt leaves the map as it was, which the last test checks.
bool replaceDisk(const std::string &path, const std::string &text, std::optional<unsigned>,
                 std::string &reason) {
    ++replaces;
    if (failReplace) {
        reason = "disk full";
        return false;
    }
    disk[path] = text;
    return true;
}

void noLeftovers(const std::string &) {}

const hostkit::SettingsFileOps MEMORY = {readDisk, replaceDisk, noLeftovers};

class SettingsStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        disk.clear();
        replaces = 0;
        failReplace = false;
    }
    hostkit::SettingsStore store{MEMORY};
};

// A rule in another notation reads without complaint into another rule, so the store says how
// it was read; the plug-in's reading itself stays as it is.
TEST_F(SettingsStoreTest, ARuleInAnotherNotationIsReportedWithHowItWasRead) {
    struct Case {
        const char *value;
        const char *reading; // empty: the key's own notation, nothing reported
    };
    const Case cases[] = {
        {"23/3", ""},
        {"/3", ""},
        {"B3/S23", "survive 3, born 23"},
        {"b36/s23", "survive 36, born 23"},
        {"23/3/6", "survive 23, born 36"},
        {"Conway", "survive none, born none"},
        {"23", "survive 23, born none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        disk["rc"] = std::string("# mine\nVerdantile.Variation: ") + c.value + "\n";
        // Even a value that gets reported is returned exactly as written; the report changes
        // nothing in what the caller receives.
        EXPECT_STREQ(store.readString("rc", "verdantile.variation:", "23/3"), c.value);
        std::vector<hostkit::SettingsProblem> problems = store.takeProblems();
        if (!*c.reading) {
            EXPECT_TRUE(problems.empty()) << problems.front().text;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 2);
        EXPECT_EQ(problems[0].text, "verdantile.variation: \"" + std::string(c.value) +
                                        "\" is read as " + c.reading +
                                        "; this key takes survival digits / birth digits, "
                                        "Conway's rule being 23/3");
    }
}

TEST_F(SettingsStoreTest, ABadValueKeepsTheUsersLineWhenTheDefaultIsWrittenBack) {
    disk["rc"] = "x_num: 12abc  # mine\ny_num: 3\n";
    EXPECT_EQ(store.readInt("rc", "x_num:", 16), 16);
    std::vector<hostkit::SettingsProblem> problems = store.takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[0].text, "x_num: \"12abc\" is not a whole number; 16 is used");

    store.beginBatch();
    store.writeInt("rc", "x_num:", 16); // the default handed out: the user's line stays
    store.writeInt("rc", "y_num:", 3);  // says what the line says
    EXPECT_TRUE(store.commitBatch().empty());
    EXPECT_EQ(replaces, 0) << "a stop that changed nothing leaves the file untouched";

    // Outside a batch a write reaches the disk at once. Only the value is exchanged: the comment
    // after it, its spacing and the other line stay.
    store.writeInt("rc", "x_num:", 20); // a value of the plug-in's own replaces it
    EXPECT_EQ(disk["rc"], "x_num: 20  # mine\ny_num: 3\n");
}

TEST_F(SettingsStoreTest, ABatchReadsOnceSavesOnceAndReportsAFailedSave) {
    disk["rc"] = "a: 1\n";
    store.beginBatch();
    EXPECT_EQ(store.readInt("rc", "a:", 0), 1);
    disk["rc"] = "a: 9\n"; // changed under the batch: the batch's copy serves
    store.writeInt("rc", "b:", 2);
    EXPECT_EQ(store.readInt("rc", "b:", 0), 2);
    EXPECT_EQ(replaces, 0);
    // The commit writes the batch's own copy, so the file ends with a: 1 and the a: 9 put there
    // meanwhile is replaced.
    EXPECT_TRUE(store.commitBatch().empty());
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(disk["rc"], "a: 1\nb: 2\n");

    failReplace = true;
    store.beginBatch();
    store.writeBool("rc", "c:", true);
    std::vector<hostkit::SettingsSaveFailure> failures = store.commitBatch();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].reason, "disk full");
    // The same failure now takes the other route. A batch hands it back from commitBatch, while a
    // single write leaves it for takeProblems. Exactly one problem is expected, so the failed
    // batch must not have queued one as well.
    store.writeString("rc", "d:", "x");
    std::vector<hostkit::SettingsProblem> problems = store.takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text, "d: not saved: disk full");
    EXPECT_EQ(disk["rc"], "a: 1\nb: 2\n");
}

} // namespace
