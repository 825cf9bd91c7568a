#include "settings/settings.h"

#include "default_settings.h"
#include "standin/control.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Loaded {
    Settings settings;
    char init[INIT_SPEC_SIZE];
    LifeRule rule;
};

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override { standin::reset(); }

    Loaded load() {
        Loaded loaded;
        std::memset(&loaded, 0x5A, sizeof loaded); // nothing may stay unset
        readSettings(rcPath.c_str(), loaded.settings, loaded.init, loaded.rule);
        return loaded;
    }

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

    TempFolder folder;
    std::string rcPath = folder.file("Verdantile.rc");
};

TEST_F(SettingsTest, MissingFileGivesEveryDefault) {
    Loaded l = load();
    const Settings &s = l.settings;
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 64);
    EXPECT_EQ(s.x_padding, 4);
    EXPECT_EQ(s.y_padding, 4);
    EXPECT_EQ(s.x_num, 16);
    EXPECT_EQ(s.y_num, 16);
    EXPECT_EQ(s.cell_width, 4);
    EXPECT_EQ(s.cell_height, 4);
    EXPECT_EQ(s.step_interval, 1000);
    EXPECT_EQ(s.snap_to_edge, 10);
    EXPECT_TRUE(s.always_on_top);
    EXPECT_EQ(s.base_style, 1);
    EXPECT_EQ(s.life_style, 7);
    EXPECT_STREQ(l.init, "random(30/100)");
    EXPECT_EQ(s.restart_stale, 0);
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(l.rule.survive[n] != 0, n == 2 || n == 3);
        EXPECT_EQ(l.rule.birth[n] != 0, n == 3);
    }
}

TEST_F(SettingsTest, OneKeyReadThenAllFourteenWrittenInOrder) {
    folder.write("Verdantile.rc", "verdantile.x_num: 32\n");
    Loaded l = load();
    EXPECT_EQ(l.settings.x_num, 32);
    EXPECT_EQ(l.settings.y_num, 16);
    writeSettings(rcPath.c_str(), l.settings, l.init);
    // The user's line keeps its place; the other thirteen follow in key order.
    std::vector<std::string> expected = {"verdantile.x_num: 32"};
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
        Loaded l = load();
        EXPECT_EQ(l.settings.life_style, c.index);
        writeSettings(rcPath.c_str(), l.settings, l.init);
        EXPECT_EQ(lines()[0], std::string("verdantile.life_style: ") + c.saved);
    }
}

TEST_F(SettingsTest, LongInitTextIsCutTo79AndSavedCut) {
    const std::string longSpec = "file(" + std::string(100, 'a') + ".txt)";
    folder.write("Verdantile.rc", "verdantile.init: " + longSpec + "\n");
    Loaded l = load();
    EXPECT_EQ(std::string(l.init), longSpec.substr(0, 79));
    writeSettings(rcPath.c_str(), l.settings, l.init);
    EXPECT_EQ(lines()[0], "verdantile.init: " + longSpec.substr(0, 79));
}

TEST_F(SettingsTest, RuleIsReadButNeverWritten) {
    folder.write("Verdantile.rc", "# my board\nverdantile.variation: 34/34\n");
    Loaded l = load();
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(l.rule.survive[n] != 0, n == 3 || n == 4);
        EXPECT_EQ(l.rule.birth[n] != 0, n == 3 || n == 4);
    }
    writeSettings(rcPath.c_str(), l.settings, l.init);
    std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 16u);
    EXPECT_EQ(got[0], "# my board");
    EXPECT_EQ(got[1], "verdantile.variation: 34/34");

    TempFolder other;
    writeSettings(other.file("Verdantile.rc").c_str(), l.settings, l.init);
    EXPECT_EQ(other.read("Verdantile.rc").find("variation"), std::string::npos);
}

TEST_F(SettingsTest, RestartStaleIsReadAsWrittenButNeverWritten) {
    struct Case {
        const char *line; // null: no such line
        int value;
    };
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
        Loaded l = load();
        EXPECT_EQ(l.settings.restart_stale, c.value);
        writeSettings(rcPath.c_str(), l.settings, l.init);
        std::vector<std::string> expected;
        for (const DefaultSetting &entry : defaultSettings)
            expected.push_back(settingLine(entry));
        if (c.line)
            expected.insert(expected.begin(), c.line);
        EXPECT_EQ(lines(), expected);
    }
}

TEST_F(SettingsTest, ExtremeValuesAreReadUnchanged) {
    folder.write("Verdantile.rc", "verdantile.x: -2147483648\nverdantile.step_interval: "
                                  "2147483647\nverdantile.snap_to_edge: -1\n"
                                  "verdantile.always_on_top: false\n");
    Loaded l = load();
    EXPECT_EQ(l.settings.x, -2147483647 - 1);
    EXPECT_EQ(l.settings.step_interval, 2147483647);
    EXPECT_EQ(l.settings.snap_to_edge, -1);
    EXPECT_FALSE(l.settings.always_on_top);
}

} // namespace
