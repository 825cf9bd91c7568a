// A stop killed with SIGKILL at random moments of its save, as the shell makes it (one batch):
// the settings file is always the old one or the new one whole, and after the next start's
// first read no temporary file is left beside it (the killed process is gone, so its temporary
// file is a leftover).

#include "plugin_fixture.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/screen.h"
#include "standin/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const char OLD_FILE[] = "# my board\n"
                        "verdantile.x: 5\n"
                        "verdantile.y: 6\n"
                        "verdantile.init: none\n"
                        "verdantile.variation: 23/3  # Conway, 1970\n";

class SettingsKillTest : public PluginTest {
  protected:
    // Forks a child that starts the plug-in, moves its window, says it is about to stop (one
    // byte on the pipe), and stops as the shell does. Answers when the byte came.
    pid_t startSaving(Clock::time_point &saving) {
        int ready[2];
        if (pipe(ready) != 0)
            return -1;
        pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            if (beginPlugin(instance) != 0)
                _exit(3);
            standin::drag(standin::windows().front(), 10, 10, 300, 200);
            if (write(ready[1], "s", 1) != 1)
                _exit(4);
            standin::beginSettingsBatch();
            endPlugin(instance);
            _exit(standin::commitSettingsBatch().empty() ? 0 : 5);
        }
        close(ready[1]);
        char byte = 0;
        bool said = child > 0 && read(ready[0], &byte, 1) == 1;
        saving = Clock::now();
        close(ready[0]);
        if (child > 0 && !said) {
            waitpid(child, nullptr, 0);
            return -1;
        }
        return child;
    }

    // The next start: a fresh stand-in, whose first read clears what a killed save left.
    void nextStart() {
        standin::reset();
        instance = standin::registerModule(folder.file("Verdantile.so"));
        ReadInt(folder.file("Verdantile.rc").c_str(), "verdantile.x:", 0);
    }
};

TEST_F(SettingsKillTest, AKilledStopLeavesTheOldFileOrTheNewOneWhole) {
    // The new file, and how long a save takes from the byte to the child's end.
    Clock::duration longest{};
    std::string newFile;
    for (int i = 0; i < 5; ++i) {
        writeSettings(OLD_FILE);
        nextStart();
        Clock::time_point saving;
        pid_t child = startSaving(saving);
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        longest = std::max(longest, Clock::now() - saving);
        newFile = settingsFile();
    }
    ASSERT_NE(newFile, OLD_FILE);
    ASSERT_NE(newFile.find("verdantile.x: 305\n"), std::string::npos) << newFile;

    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto window = std::chrono::duration_cast<std::chrono::nanoseconds>(longest) * 3 / 2;
    std::uniform_int_distribution<long long> delay(0, window.count());
    int olds = 0, news = 0, leftovers = 0;
    for (int trial = 0; trial < 200; ++trial) {
        writeSettings(OLD_FILE);
        nextStart();
        Clock::time_point saving;
        pid_t child = startSaving(saving);
        ASSERT_GT(child, 0);
        const auto until = saving + std::chrono::nanoseconds(delay(random));
        while (Clock::now() < until) {
        }
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);

        const std::string left = settingsFile();
        ASSERT_TRUE(left == OLD_FILE || left == newFile) << "trial " << trial << ":\n" << left;
        (left == OLD_FILE ? olds : news)++;
        // What a killed save may leave is its own temporary file, named with its pid.
        const std::string own = "Verdantile.rc.saving." + std::to_string(child) + ".";
        for (const std::string &name : folder.entries())
            ASSERT_TRUE(name == "Verdantile.rc" || name.compare(0, own.size(), own) == 0) << name;
        leftovers += folder.entries().size() > 1;
        nextStart();
        ASSERT_EQ(folder.entries(), std::vector<std::string>{"Verdantile.rc"}) << "trial " << trial;
    }
    std::printf("200 kills: %d old, %d new, %d with a temporary file cleared\n", olds, news,
                leftovers);
}

} // namespace
