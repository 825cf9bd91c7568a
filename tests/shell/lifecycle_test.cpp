// Starting, stopping and what is saved: the settings file after a run, the window's place and
// size, and every way the shell can end (quit, end of input, Ctrl-C, termination, hang-up).
#include "default_settings.h"
#include "plugin_folder.h"
#include "png_picture.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

TEST(ShellLifecycleTest, StartsFromNothingAndSavesTheFourteenEntries) {
    PluginFolder plugin;
    Finished run = plugin.run("status\nsnapshot " + plugin.folder().file("start.png") + "\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "at 0,64 size 72x72, shown, topmost")) << run.out;
    Picture picture = readPicture(plugin.folder().file("start.png"));
    EXPECT_EQ(picture.width, 72);
    EXPECT_EQ(picture.height, 72);

    const std::string settings = plugin.readSettings();
    for (const DefaultSetting &entry : defaultSettings)
        EXPECT_EQ(settingValue(settings, entry.key), entry.value) << entry.key;
    EXPECT_EQ(settingValue(settings, "verdantile.variation:"), "(missing)");
}

TEST(ShellLifecycleTest, ThirtyTwoColumnsMakeAWindow136PixelsWide) {
    PluginFolder plugin;
    plugin.writeSettings("verdantile.x_num: 32\n");
    Finished run = plugin.run("status\nsnapshot " + plugin.folder().file("wide.png") + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "size 136x72")) << run.out;
    Picture picture = readPicture(plugin.folder().file("wide.png"));
    EXPECT_EQ(picture.width, 136);
    EXPECT_EQ(picture.height, 72);

    const std::string settings = plugin.readSettings();
    for (const DefaultSetting &entry : defaultSettings) {
        if (std::string(entry.key) != "verdantile.x_num:") {
            EXPECT_EQ(settingValue(settings, entry.key), entry.value) << entry.key;
        }
    }
    EXPECT_EQ(settingValue(settings, "verdantile.x_num:"), "32");
}

TEST(ShellLifecycleTest, DraggedWindowOpensAtItsNewPlaceOnTheNextStart) {
    PluginFolder plugin;
    Finished first = plugin.run("drag 100 50\nstop\nstart\nstatus\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(contains(first.out, "at 100,114 size 72x72, shown")) << first.out;
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "100");
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "114");

    Finished second = plugin.run("status\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(contains(second.out, "at 100,114 size 72x72, shown")) << second.out;
}

TEST(ShellLifecycleTest, EndOfInputStopsThePluginAndSaves) {
    struct Case {
        const char *name;
        bool fromScript;
    };
    const Case cases[] = {{"standard input", false}, {"script", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginFolder plugin;
        Finished run;
        if (c.fromScript) {
            run = plugin.run("drag 200 100"); // no line end, no quit
        } else {
            plugin.folder().write("input.txt", "drag 200 100\n");
            run = runShell(
                {"--plugin", plugin.folder().path().string(), "--virtual-time", "--no-render"},
                plugin.folder().file("input.txt"));
        }
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "200");
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "164");
    }
}

// In real time, waiting on input that never ends: only the signal can stop it.
TEST(ShellLifecycleTest, StopSignalsEndTheRunCleanly) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        PluginFolder plugin;
        ShellProcess shell({"--plugin", plugin.folder().path().string(), "--no-render"});
        shell.send("drag 300 200\nstatus\n");
        std::string status = shell.readLine(); // the loop runs, so the handler is in place
        EXPECT_TRUE(contains(status, "at 300,264")) << status;
        shell.signal(signalNumber);
        Finished run = shell.finish();
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "300");
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "264");
    }
}

TEST(ShellLifecycleTest, InfoPrintsTheSixTexts) {
    PluginFolder plugin;
    Finished run = plugin.run("info\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> texts = splitLines(run.out);
    ASSERT_EQ(texts.size(), 6u) << run.out;
    EXPECT_EQ(texts[0], "name: Verdantile");
    EXPECT_EQ(texts[1], "version: 0.0.0");
    const char *labels[] = {"author: ", "date: ", "link: ", "email: "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i + 2].rfind(labels[i], 0), 0u) << texts[i + 2];
        EXPECT_GT(texts[i + 2].size(), std::string(labels[i]).size()) << "empty " << labels[i];
    }
}

} // namespace
