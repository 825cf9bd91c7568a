// The random board: the same on every run with the same --seed, another one on each launch
// without it.
#include "plugin_folder.h"
#include "png_picture.h"

#include <gtest/gtest.h>

namespace {

// The default board, random(30/100), as a snapshot of a fresh run.
Picture firstBoard(const std::vector<std::string> &seedArgs) {
    PluginFolder plugin;
    std::vector<std::string> args =
        plugin.shellArgs("snapshot " + plugin.folder().file("b.png") + "\nquit\n");
    args.insert(args.end(), seedArgs.begin(), seedArgs.end());
    Finished run = runShell(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return readPicture(plugin.folder().file("b.png"));
}

TEST(ShellSeedOptionTest, ASeedRepeatsTheBoardAndNoSeedChangesIt) {
    const Picture seven = firstBoard({"--seed", "7"});
    ASSERT_EQ(seven.width, 72);
    EXPECT_EQ(firstBoard({"--seed", "7"}).pixels, seven.pixels);
    EXPECT_NE(firstBoard({"--seed", "8"}).pixels, seven.pixels);
    EXPECT_EQ(firstBoard({"--seed", "4294967295"}).width, 72);
    // 256 cells at 30 %: two launches agree by chance far less than once in 2^200.
    const Picture launch = firstBoard({});
    ASSERT_EQ(launch.width, 72);
    EXPECT_NE(firstBoard({}).pixels, launch.pixels);
}

TEST(ShellSeedOptionTest, ABadSeedIsAUsageError) {
    for (const char *seed : {"-1", "+3", " 3", "3x", "", "4294967296", "99999999999999999999"}) {
        SCOPED_TRACE(std::string("\"") + seed + "\"");
        PluginFolder plugin;
        std::vector<std::string> args = plugin.shellArgs("quit\n");
        args.insert(args.end(), {"--seed", seed});
        Finished run = runShell(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--seed needs a number from 0 to 4294967295"), std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(plugin.settingsFile()));
    }
}

} // namespace
