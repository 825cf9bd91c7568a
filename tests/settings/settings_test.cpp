/*
 * Checks how the settings file is read into a Settings and written back, mostly as a round trip: a
 * test writes Verdantile.rc, loads it, checks the fields, saves them and compares the text of the
 * file. Two tables supply the expectations: settingKeys gives the field and default behind a key,
 * and defaultSettings gives the lines a save must produce and their order. Keys that are read but
 * have no row in defaultSettings must never be added by a save. Where a test has to see only what
 * the save itself produced, it writes into a second, empty folder.
 */
#include "settings/settings.h"

#include "default_settings.h"
#include "settings/setting_keys.h"
#include "settings/style_names.h"
#include "standin/process.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override { standin::reset(); }

    // Reads whatever is at rcPath at that moment, so a test writes the file first, or leaves it
    // out to get the defaults.
    Settings load() {
        Settings loaded;
        std::memset(&loaded, 0x5A, sizeof loaded); // nothing may stay unset
        readSettings(rcPath.c_str(), loaded);
        return loaded;
    }

    // Splits the saved file at its newlines. The final newline adds no empty last entry, so
    // "a\nb\n" gives two lines, while a blank line in the middle is kept as an empty string.
    std::vector<std::string> lines() {
        std::vector<std::string> result;
        std::string text = folder.read("Verdantile.rc");
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            result.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return result;
    }

    // Must stay declared before rcPath, whose initializer calls it: members are initialized in the
    // order of their declaration.
    TempFolder folder;
    std::string rcPath = folder.file("Verdantile.rc");
};

// Every row of the key table, whatever its kind, reads as its default when the file is missing.
TEST_F(SettingsTest, MissingFileGivesEveryDefault) {
    const Settings s = load();
    for (const SettingKey &k : settingKeys) {
        SCOPED_TRACE(k.key);
        switch (k.field) {
        case SettingField::Number: EXPECT_EQ(s.*k.number, std::stoi(k.fallback)); break;
        case SettingField::Flag: EXPECT_EQ(s.*k.flag, std::string(k.fallback) == "true"); break;
        // The field holds an index but the table's default is a name, so the index is turned back
        // into its name to compare.
        case SettingField::Style: EXPECT_STREQ(styleNameFromIndex(s.*k.number), k.fallback); break;
        case SettingField::InitSpec: EXPECT_STREQ(s.init, k.fallback); break;
        case SettingField::Rule: {
            LifeRule rule;
            parseRule(k.fallback, rule);
            for (int n = 0; n < 10; ++n) {
                EXPECT_EQ(s.variation.survive[n], rule.survive[n]) << n;
                EXPECT_EQ(s.variation.birth[n], rule.birth[n]) << n;
            }
            break;
        }
        }
    }
    // The rule's default is Conway's.
    for (int n = 0; n < 10; ++n) {
        // Spelled out as literals because the loop above takes its expectation from the table
        // itself and would follow a wrong default there.
        EXPECT_EQ(s.variation.survive[n] != 0, n == 2 || n == 3) << n;
        EXPECT_EQ(s.variation.birth[n] != 0, n == 3) << n;
    }
}

TEST_F(SettingsTest, OneKeyReadThenEveryWrittenKeyInOrder) {
    folder.write("Verdantile.rc", "verdantile.x_num: 32\n");
    Settings l = load();
    EXPECT_EQ(l.x_num, 32);
    EXPECT_EQ(l.y_num, 16);
    writeSettings(rcPath.c_str(), l);
    // The user's line keeps its place; the other written keys follow in the table's order.
    std::vector<std::string> expected = {"verdantile.x_num: 32"};
    // Everything but x_num still holds its default after the load, so the table's own lines are
    // what the save must add. x_num is skipped because its line is already in the file and must
    // not appear twice.
    for (const DefaultSetting &entry : defaultSettings) {
        if (std::string(entry.key) != "verdantile.x_num:")
            expected.push_back(settingLine(entry));
    }
    EXPECT_EQ(lines(), expected);
}

TEST_F(SettingsTest, StyleNamesInAnyCaseAreWrittenInTheTablesSpelling) {
    struct Case {
        const char *written;
        StyleIndex index;
        const char *saved;
    };
    // An unknown name, an empty one and a mere prefix with its dot all fall back to index 1, and
    // the save then replaces the user's text with "toolbar".
    const Case cases[] = {
        {"MENU.TITLE", 7, "menu.title"},
        {"Toolbar.Button.Pressed", 3, "toolbar.button.pressed"},
        {"menu.hilite", 9, "menu.hilite"},
        {"no.such.style", 1, "toolbar"},
        {"", 1, "toolbar"},
        {"toolbar.", 1, "toolbar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written);
        folder.write("Verdantile.rc", std::string("verdantile.life_style: ") + c.written + "\n");
        Settings l = load();
        EXPECT_EQ(l.life_style, c.index);
        writeSettings(rcPath.c_str(), l);
        EXPECT_EQ(lines()[0], std::string("verdantile.life_style: ") + c.saved);
    }
}

TEST_F(SettingsTest, LongInitTextIsCutTo79AndSavedCut) {
    // 110 characters in all. The cut at 79 keeps "file(" and 74 of the letters, so the closing
    // parenthesis is lost, and the save writes the text back without it.
    const std::string longSpec = "file(" + std::string(100, 'a') + ".txt)";
    folder.write("Verdantile.rc", "verdantile.init: " + longSpec + "\n");
    Settings l = load();
    EXPECT_EQ(std::string(l.init), longSpec.substr(0, 79));
    writeSettings(rcPath.c_str(), l);
    EXPECT_EQ(lines()[0], "verdantile.init: " + longSpec.substr(0, 79));
}

TEST_F(SettingsTest, RuleIsReadButNeverWritten) {
    folder.write("Verdantile.rc", "# my board\nverdantile.variation: 34/34\n");
    Settings l = load();
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(l.variation.survive[n] != 0, n == 3 || n == 4);
        EXPECT_EQ(l.variation.birth[n] != 0, n == 3 || n == 4);
    }
    writeSettings(rcPath.c_str(), l);
    std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 2 + defaultSettings.size()); // the user's two lines, then the writes
    EXPECT_EQ(got[0], "# my board");
    EXPECT_EQ(got[1], "verdantile.variation: 34/34");

    // The first file held the user's own variation line, so only a file made from nothing can show
    // that the save adds none.
    TempFolder other;
    writeSettings(other.file("Verdantile.rc").c_str(), l);
    EXPECT_EQ(other.read("Verdantile.rc").find("variation"), std::string::npos);
}

TEST_F(SettingsTest, RestartStaleIsReadAsWrittenButNeverWritten) {
    struct Case {
        const char *line; // null: no such line
        int value;
    };
    // "0250" must give 250: read as octal it would be 168. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {nullptr, 0},
        {"verdantile.restart_stale: 250", 250},
        {"verdantile.restart_stale:   0250", 250},
        {"verdantile.restart_stale: 0", 0},
        {"verdantile.restart_stale: -1", -1},
        {"verdantile.restart_stale: -2147483648", -2147483647 - 1},
        {"verdantile.restart_stale: 2147483647", 2147483647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(none)");
        folder.write("Verdantile.rc", c.line ? std::string(c.line) + "\n" : "");
        Settings l = load();
        EXPECT_EQ(l.restart_stale, c.value);
        writeSettings(rcPath.c_str(), l);
        std::vector<std::string> expected;
        for (const DefaultSetting &entry : defaultSettings)
            expected.push_back(settingLine(entry));
        // The user's line is expected exactly as typed, extra spaces and leading zero included,
        // ahead of the added lines.
        if (c.line)
            expected.insert(expected.begin(), c.line);
        EXPECT_EQ(lines(), expected);
    }
}

// Reading must not clamp: both ends of the int range and a negative snap distance arrive as they
// stand in the file.
TEST_F(SettingsTest, ExtremeValuesAreReadUnchanged) {
    folder.write("Verdantile.rc", "verdantile.x: -2147483648\nverdantile.step_interval: "
                                  "2147483647\nverdantile.snap_to_edge: -1\n"
                                  "verdantile.always_on_top: false\n");
    Settings l = load();
    EXPECT_EQ(l.x, -2147483647 - 1);
    EXPECT_EQ(l.step_interval, 2147483647);
    EXPECT_EQ(l.snap_to_edge, -1);
    EXPECT_FALSE(l.always_on_top);
}

// A value of its own for every written key, none of them a default: each must come back on its
// own key's line, so two keys bound to one field, or a key read into the wrong field, show.
TEST_F(SettingsTest, EveryWrittenKeyIsSavedAsItWasRead) {
    const char *const styles[] = {"toolbar.label", "menu.frame"};
    std::size_t nextStyle = 0;
    int nextNumber = 101;
    std::string file;
    for (const DefaultSetting &entry : defaultSettings) {
        const std::string type = entry.type;
        std::string value;
        if (type == "Int")
            value = std::to_string(nextNumber++);
        else if (type == "Bool")
            value = std::string(entry.value) == "true" ? "false" : "true";
        else if (std::string(entry.key) == "verdantile.init:")
            value = "file(mine.txt)";
        else
            value = styles[nextStyle++ % std::size(styles)];
        // A value equal to the default would come back even if its key were never read, and the
        // test would prove nothing for it.
        ASSERT_NE(value, entry.value) << entry.key;
        file += std::string(entry.key) + " " + value + "\n";
    }
    folder.write("Verdantile.rc", file);
    const Settings l = load();
    // A fresh folder, so that no line can survive from the input file. Comparing the whole text
    // also checks the order, since the input was built in the table's order.
    TempFolder other;
    writeSettings(other.file("Verdantile.rc").c_str(), l);
    EXPECT_EQ(other.read("Verdantile.rc"), file);
}

} // namespace
