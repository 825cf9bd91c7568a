// What the shell says about the settings file: values it cannot use, named with their line at
// start, and a save that fails, named with its reason at stop, with a failing exit status. The
// user's lines stay as they wrote them.
#include "plugin_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

void replace(std::string &text, const std::string &mark, const std::string &by) {
    if (std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), by);
}

// The text, where $PID stands for the temporary file's own part of its name (pid.count).
bool matchesWithPid(const std::string &text, const std::string &expected) {
    const std::size_t mark = expected.find("$PID");
    if (mark == std::string::npos)
        return text == expected;
    const std::string before = expected.substr(0, mark), after = expected.substr(mark + 4);
    if (text.size() < before.size() + after.size() || text.compare(0, before.size(), before) != 0 ||
        text.compare(text.size() - after.size(), after.size(), after) != 0)
        return false;
    const std::string own = text.substr(before.size(), text.size() - before.size() - after.size());
    const std::size_t dot = own.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < own.size() &&
           own.find_first_not_of("0123456789.") == std::string::npos &&
           own.find('.', dot + 1) == std::string::npos;
}

TEST(ShellSettingsReportTest, BadValuesAreNamedAtStartAndTheirLinesKept) {
    PluginFolder plugin;
    const std::string mine = "\xEF\xBB\xBF# my settings\r\n"
                             "verdantile.always_on_top: false  # do not cover my windows\r\n"
                             "verdantile.x_num: 12abc\r\n"
                             "! the rule\r\n"
                             "verdantile.variation: 23/3  # Conway, 1970\r\n";
    plugin.writeSettings(mine);
    Finished run = plugin.run("status\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "size 72x72, shown, not topmost")) << run.out;
    EXPECT_EQ(run.err, "verdantile-shell: " + plugin.settingsFile() +
                           ":3: verdantile.x_num: \"12abc\" is not a whole number; 16 is used\n");

    // The user's lines come first, unchanged; the entries they lacked follow.
    const std::string saved = plugin.readSettings();
    EXPECT_EQ(saved.substr(0, mine.size()), mine);
    EXPECT_TRUE(contains(saved, "\r\nverdantile.x: 0\r\n")) << saved;
}

TEST(ShellSettingsReportTest, AFailedSaveIsNamedAndTheExitStatusSaysSo) {
    struct Case {
        const char *name;
        bool pipe;             // the settings file is a named pipe, which is never read
        std::string startSays; // at start, after the file's name
        std::string stopSays;  // at stop, after "settings not saved to FILE: "
    };
    const Case cases[] = {
        {"temporary file cannot be made", false, "",
         "cannot create $GONE/Verdantile.rc.saving.$PID: No such file or directory"},
        {"old file is a named pipe", true,
         ": cannot be read (it is a named pipe, not a regular file); defaults are used",
         "the old file cannot be read (it is a named pipe, not a regular file) and is kept as "
         "it is"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginFolder plugin;
        const std::string file = plugin.settingsFile();
        if (c.pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            // A link into a folder that is not there: the target reads as missing, and its
            // temporary file cannot be made.
            std::filesystem::create_symlink("gone/Verdantile.rc", file);
        }
        Finished run = plugin.run("drag 40 30\nquit\n");
        EXPECT_EQ(run.status, 1);
        std::string expected;
        if (!c.startSays.empty())
            expected += "verdantile-shell: " + file + c.startSays + "\n";
        std::string stop = c.stopSays;
        replace(stop, "$GONE", plugin.folder().file("gone"));
        expected += "verdantile-shell: settings not saved to " + file + ": " + stop + "\n";
        EXPECT_TRUE(matchesWithPid(run.err, expected)) << run.err;
        if (!c.pipe) {
            EXPECT_TRUE(std::filesystem::is_symlink(file));
        }
    }
}

} // namespace
