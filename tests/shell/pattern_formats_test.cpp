// Pattern files in every format through verdantile-shell and the real module, read back from
// snapshots; and a FIFO named as a pattern, which must not hang the run.
#include "plugin_folder.h"
#include "png_picture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::set<Cell> glider = {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}; // on the default board

TEST(ShellPatternFormatsTest, EveryFormatSeedsTheSameGlider) {
    PluginFolder plugin;
    plugin.writeSettings("verdantile.init: none\nverdantile.step_interval: 2147483647\n");
    plugin.folder().write("glider.rle", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    plugin.folder().write("glider.cells", "!Name: Glider\n.O.\n..O\nOOO\n");
    plugin.folder().write("glider.lif", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n");
    ASSERT_EQ(mkfifo(plugin.folder().file("fifo").c_str(), 0600), 0);
    const char *const names[] = {"glider.rle", "glider.cells", "glider.lif"};
    std::string script = "snapshot " + plugin.folder().file("empty.png") + "\n";
    for (const char *name : names)
        script += std::string("broadcast @Verdantile.init file(") + name + ")\nsnapshot " +
                  plugin.folder().file(std::string(name) + ".png") + "\n";
    // Refused as a missing file is: no repaint is asked for, so the window goes on showing the
    // last board, and the run goes on.
    script += "broadcast @Verdantile.init file(fifo)\nsnapshot " +
              plugin.folder().file("fifo.png") + "\nquit\n";
    Finished run = plugin.run(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture empty = readPicture(plugin.folder().file("empty.png"));
    for (const char *name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            liveCells(readPicture(plugin.folder().file(std::string(name) + ".png")), empty, 16, 16),
            glider);
    }
    EXPECT_EQ(liveCells(readPicture(plugin.folder().file("fifo.png")), empty, 16, 16), glider);
}

} // namespace
