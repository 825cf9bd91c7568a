// The settings writer failing at each of its steps while endPlugin saves. Driven alone, each
// write is a save of its own: the entry being written keeps its old line byte for byte,
// nothing else in the file is damaged and the other entries still land. In a batch, as the
// shell stops it, the one save fails whole: the old file stays and the failure is answered.
// Either way no temporary file is left beside the settings.

#include "plugin_fixture.h"
#include "standin/input.h"
#include "standin/screen.h"
#include "standin/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// CRLF lines and a comment: the writer must keep both as they are.
const char OLD_FILE[] = "# my board\r\n"
                        "verdantile.x: 5\r\n"
                        "verdantile.y: 6\r\n"
                        "verdantile.init: none\r\n"
                        "verdantile.variation: 23/3\r\n";

class SettingsWriteFaultTest : public PluginTest,
                               public testing::WithParamInterface<standin::SettingsWriteStep> {
  protected:
    // A run that moves the window, then the stop; returns the file it leaves.
    std::string runAndStop(bool fault) {
        writeSettings(OLD_FILE);
        start();
        standin::drag(window(), 10, 10, 300, 200);
        left = standin::windowInfo(window()).rect.left;
        if (fault)
            standin::failNextSettingsWrite(GetParam());
        endPlugin(instance);
        return settingsFile();
    }

    LONG left = 0;
};

TEST_P(SettingsWriteFaultTest, FailedFirstWriteKeepsItsOldLine) {
    const std::string reference = runAndStop(false);
    const std::string savedX = "verdantile.x: " + std::to_string(left) + "\r\n";
    ASSERT_NE(reference.find(savedX), std::string::npos) << reference;

    // x is the first entry written, so it is the one the fault hits.
    std::string expected = reference;
    expected.replace(expected.find(savedX), savedX.size(), "verdantile.x: 5\r\n");
    EXPECT_EQ(runAndStop(true), expected);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Verdantile.rc"});
}

TEST_P(SettingsWriteFaultTest, FailedBatchKeepsTheWholeOldFile) {
    writeSettings(OLD_FILE);
    start();
    standin::drag(window(), 10, 10, 300, 200);
    standin::failNextSettingsWrite(GetParam());
    standin::beginSettingsBatch();
    endPlugin(instance);
    std::vector<standin::SettingsSaveFailure> failures = standin::commitSettingsBatch();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, folder.file("Verdantile.rc"));
    EXPECT_FALSE(failures[0].reason.empty());
    EXPECT_EQ(settingsFile(), OLD_FILE);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Verdantile.rc"});
}

std::string stepName(const testing::TestParamInfo<standin::SettingsWriteStep> &info) {
    switch (info.param) {
    case standin::SettingsWriteStep::Open: return "Open";
    case standin::SettingsWriteStep::Write: return "Write";
    case standin::SettingsWriteStep::Flush: return "Flush";
    case standin::SettingsWriteStep::Rename: return "Rename";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SettingsWriteFaultTest,
                         testing::Values(standin::SettingsWriteStep::Open,
                                         standin::SettingsWriteStep::Write,
                                         standin::SettingsWriteStep::Flush,
                                         standin::SettingsWriteStep::Rename),
                         stepName);

} // namespace
