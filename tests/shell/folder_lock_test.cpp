// One shell per plug-in folder: a second one is refused before it touches anything, and the
// lock leaves nothing behind in the folder.
#include "plugin_folder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace std::chrono_literals;

std::set<std::string> namesIn(const std::filesystem::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ShellFolderLockTest, ASecondShellOnTheSameFolderIsRefused) {
    PluginFolder plugin;
    plugin.folder().write("script.txt", "quit\n"); // shellArgs writes it too: same names
    const std::set<std::string> before = namesIn(plugin.folder().path());
    ShellProcess first({"--plugin", plugin.folder().path().string(), "--no-render"});
    first.send("drag 300 200\nstatus\n");
    ASSERT_TRUE(first.readLineWithin(10s));

    // Reached through another path to the same folder, and through the module itself.
    const std::string viaModule = (plugin.folder().path() / "Verdantile.so").string();
    const std::string viaDots = (plugin.folder().path() / "." / "Verdantile.so").string();
    for (const std::string &path : {plugin.folder().path().string(), viaModule, viaDots}) {
        SCOPED_TRACE(path);
        Finished second =
            runShell({"--plugin", path, "--virtual-time", "--no-render", "--script", "/dev/null"});
        EXPECT_EQ(second.status, 2);
        EXPECT_NE(second.err.find("is in use by another verdantile-shell"), std::string::npos)
            << second.err;
        EXPECT_EQ(second.err.find('\n'), second.err.size() - 1) << "one line: " << second.err;
        EXPECT_FALSE(std::filesystem::exists(plugin.settingsFile())) << "the second one saved";
    }

    Finished run = first.finish();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "300");

    // Free again once the first has ended, and nothing but the settings file was added.
    Finished again = plugin.run("quit\n");
    EXPECT_EQ(again.status, 0) << again.err;
    std::set<std::string> after = namesIn(plugin.folder().path());
    after.erase("Verdantile.rc");
    EXPECT_EQ(after, before);
}

} // namespace
