// Names that open a device on Windows are refused before anything is opened, on both builds:
// by the name check alone, and through a whole seeding, even where a regular file of that name
// exists (on Linux one can).

#include "host/device_name.h"
#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(DeviceNameTest, ReservedNamesInAnyComponentAndSpelling) {
    struct Case {
        const char *path;
        bool device;
    };
    // clang-format off
    const Case cases[] = {
        // path                        device
        {"CON",                        true},
        {"con",                        true},
        {"Prn.txt",                    true},
        {"aux.tar.gz",                 true},
        {"NUL.",                       true},
        {"nul . .",                    true},
        {"Nul   ",                     true},
        {"com1",                       true},
        {"COM9.rle",                   true},
        {"lpt1 .cells",                true},
        {"LPT5...",                    true},
        {"com1:stream",                true},
        {"conin$",                     true},
        {"CONOUT$.txt",                true},
        {"COM\xB9",                    true},  // superscript one, one byte
        {"lpt\xC2\xB3.txt",            true},  // superscript three, UTF-8
        {"sub/aux/glider.txt",         true},
        {"sub\\Com2.txt",              true},
        {"a/b/nul",                    true},
        {"",                           false},
        {"glider.txt",                 false},
        {"com",                        false},
        {"com0",                       false},
        {"com10",                      false},
        {"COM1x.txt",                  false},
        {"console.txt",                false},
        {"nul_.txt",                   false},
        {"auxiliary",                  false},
        {" con",                       false}, // a leading blank is kept in a name
        {"lpt\xB4",                    false}, // an acute accent, no digit
        {"com\xC2",                    false}, // a cut UTF-8 sequence
        {"sub/connect/life.rle",       false},
        {"con-fig/glider.txt",         false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(namesDevice(c.path), c.device);
    }
}

TEST_F(PluginTest, PatternFilesWithDeviceNamesAreNeverRead) {
    const char glider[] = "3 3\n.#.\n..#\n###\n";
    const char *const refused[] = {"com1.txt", "Lpt3 .rle", "sub/nul.cells", "AUX"};
    const char *const read[] = {"com10.txt", "console.txt", "sub/nul_.cells"};
    std::filesystem::create_directory(folder.file("sub"));
    for (const char *name : refused)
        folder.write(name, glider);
    for (const char *name : read)
        folder.write(name, glider);
    writeSettings("verdantile.init: none\nverdantile.step_interval: 2147483647\n");
    start();
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        standin::broadcast("@Verdantile.init random(100/100)");
        standin::broadcast(std::string("@Verdantile.init file(") + name + ")");
        InvalidateRect(window(), nullptr, TRUE); // a refused file asks for no repaint
        standin::pump();
        EXPECT_EQ(paintedCells(), Cells{});
    }
    for (const char *name : read) {
        SCOPED_TRACE(name);
        standin::broadcast(std::string("@Verdantile.init file(") + name + ")");
        standin::pump();
        EXPECT_EQ(paintedCells().size(), 5u);
    }
}

} // namespace
