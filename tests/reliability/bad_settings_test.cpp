// Every integer key at the limits of its type: the plug-in starts, steps, paints, takes a click
// and a drag and stops, or, for boards that cannot be held, refuses cleanly. Nothing read is
// lost: the value is written back as read (board sizes below one as one), and the position
// saved is the window's.

#include "plugin_fixture.h"
#include "settings/setting_keys.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The integer keys of the table, by the name between "verdantile." and the colon.
std::vector<std::string> integerKeys() {
    std::vector<std::string> names;
    for (const SettingKey &k : settingKeys) {
        if (settingType(k) != SettingType::Int)
            continue;
        const std::string key = k.key;
        const std::size_t prefix = std::strlen("verdantile.");
        names.push_back(key.substr(prefix, key.size() - prefix - 1));
    }
    return names;
}

const int limits[] = {INT_MIN, -1, 0, 1, INT_MAX};

using KeyValue = std::tuple<std::string, int>;

class BadSettingsTest : public PluginTest, public testing::WithParamInterface<KeyValue> {
  protected:
    std::string key() const { return std::get<0>(GetParam()); }
    int value() const { return std::get<1>(GetParam()); }
    bool boardSize() const { return key() == "x_num" || key() == "y_num"; }
    bool position() const { return key() == "x" || key() == "y"; }

    std::string line(const std::string &name, long long number) const {
        return "verdantile." + name + ": " + std::to_string(number) + "\n";
    }
};

void tick() {
    if (auto due = standin::nextTimerDue())
        standin::advance(*due - standin::now());
}

TEST_P(BadSettingsTest, StartsAndStopsOrRefusesCleanly) {
    const std::string settings = line(key(), value());
    writeSettings(settings);
    if (boardSize() && value() == INT_MAX) {
        EXPECT_EQ(beginPlugin(instance), 1);
        ASSERT_EQ(standin::messageBoxes().size(), 1u);
        EXPECT_EQ(standin::messageBoxes().front().text, "Out of memory");
        EXPECT_TRUE(standin::windows().empty());
        endPlugin(instance);
        EXPECT_EQ(settingsFile(), settings);
        return;
    }
    start();
    for (int i = 0; i < 3; ++i)
        tick();
    standin::pump();
    standin::click(window(), 1, 1);
    standin::drag(window(), 1, 1, 7, -5);
    const RECT rect = standin::windowInfo(window()).rect;
    endPlugin(instance);

    const std::string saved = settingsFile();
    EXPECT_NE(saved.find(line("x", rect.left)), std::string::npos) << saved;
    EXPECT_NE(saved.find(line("y", rect.top)), std::string::npos) << saved;
    if (!position()) {
        const int expected = boardSize() && value() < 1 ? 1 : value();
        EXPECT_NE(saved.find(line(key(), expected)), std::string::npos) << saved;
    }
}

std::string keyValueName(const testing::TestParamInfo<KeyValue> &info) {
    const int v = std::get<1>(info.param);
    const std::string value = v == INT_MIN   ? "IntMin"
                              : v == INT_MAX ? "IntMax"
                              : v < 0        ? "Minus" + std::to_string(-v)
                                             : std::to_string(v);
    return std::get<0>(info.param) + "_" + value;
}

INSTANTIATE_TEST_SUITE_P(Limits, BadSettingsTest,
                         testing::Combine(testing::ValuesIn(integerKeys()),
                                          testing::ValuesIn(limits)),
                         keyValueName);

} // namespace
