// Two plug-in folders whose settings files are links to one file, saved at the same moment by
// two processes, as two shells stopping together would: each save that reports success is
// whole on disk unless the other's came after it, and no save fails for the other's sake.

#include "temp_folder.h"

#include "standin/process.h"
#include "standin/settings.h"
#include "standin/win32.h"

#include "shellapi/shell_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The text one process saves: large enough that two saves overlap on the disk.
std::string textOf(int process, int trial) {
    return std::to_string(process) + "." + std::to_string(trial) +
           std::string(256 * 1024, 'a' + process);
}

// Waits for the byte on the pipe, then saves the text in one batch: 0 when saved.
pid_t saveWhenTold(int go, const std::string &path, const std::string &text) {
    pid_t child = fork();
    if (child != 0)
        return child;
    standin::reset();
    char byte = 0;
    if (read(go, &byte, 1) != 1)
        _exit(3);
    standin::beginSettingsBatch();
    WriteString(path.c_str(), "verdantile.note:", text.c_str());
    _exit(standin::commitSettingsBatch().empty() ? 0 : 1);
}

TEST(SettingsRaceTest, TwoProcessesSavingThroughLinksToOneFileKeepEverySuccess) {
    TempFolder root;
    namespace fs = std::filesystem;
    fs::create_directory(root.path() / "one");
    fs::create_directory(root.path() / "two");
    root.write("shared.rc", "verdantile.note: none\n");
    fs::create_symlink("../shared.rc", root.path() / "one" / "Verdantile.rc");
    fs::create_symlink("../shared.rc", root.path() / "two" / "Verdantile.rc");
    const std::string paths[2] = {root.file("one/Verdantile.rc"), root.file("two/Verdantile.rc")};

    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (int p = 0; p < 2; ++p)
            children[p] = saveWhenTold(go[0], paths[p], textOf(p, trial));
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        close(go[0]);
        close(go[1]);
        bool saved[2];
        for (int p = 0; p < 2; ++p) {
            int status = 0;
            ASSERT_EQ(waitpid(children[p], &status, 0), children[p]);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            saved[p] = WEXITSTATUS(status) == 0;
        }
        EXPECT_TRUE(saved[0] && saved[1]) << "a save failed for the other's sake";
        const std::string kept = root.read("shared.rc");
        const bool keptOne = kept == "verdantile.note: " + textOf(0, trial) + "\n";
        const bool keptTwo = kept == "verdantile.note: " + textOf(1, trial) + "\n";
        ASSERT_TRUE((keptOne && saved[0]) || (keptTwo && saved[1]))
            << "the file holds no successful save whole (" << kept.size() << " bytes)";
        EXPECT_EQ(root.entries().size(), 3u) << "a temporary file was left";
    }
}

} // namespace
