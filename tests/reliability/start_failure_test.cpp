// Failed starts: whatever failed, and whether or not an earlier run came before, the plug-in
// holds nothing afterwards, and stopping it makes no platform call at all: no second release,
// no window to read a position from, no settings written.

#include "child_process.h"
#include "host/plugin_state.h"
#include "plugin_fixture.h"
#include "sanitizers.h"
#include "standin/clock.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

struct StartFailure {
    const char *name;
    void (*arm)();
    const char *settings; // added to the settings file
};

const StartFailure failures[] = {
    {"class", standin::failNextRegisterClass, ""},
    {"window", standin::failNextCreateWindow, ""},
    {"board too large", [] {}, "verdantile.x_num: 2147483647\n"},
    {"counts too large", [] {}, "verdantile.x_num: 46340\nverdantile.y_num: 46340\n"},
};

const char POSITION[] = "verdantile.x: 7\nverdantile.y: 9\n";

TEST_F(PluginTest, StopAfterAFailedStartTouchesNothing) {
    for (bool afterARun : {false, true}) {
        for (const StartFailure &f : failures) {
            SCOPED_TRACE(std::string(f.name) + (afterARun ? ", after a run" : ", first start"));
            standin::reset();
            standin::recordCalls(true);
            instance = standin::registerModule(folder.file("Verdantile.so"));
            if (afterARun) {
                writeSettings(POSITION);
                start();
                standin::advance(3000);
                endPlugin(instance);
            }
            const std::string before = std::string(POSITION) + f.settings;
            writeSettings(before);
            f.arm();
            ASSERT_EQ(beginPlugin(instance), 1);
            EXPECT_EQ(pluginState.hwnd, nullptr);
            EXPECT_EQ(pluginState.board, nullptr);
            EXPECT_EQ(pluginState.counts, nullptr);
            EXPECT_TRUE(standin::windows().empty());

            standin::clearCalls();
            endPlugin(instance);
            endPlugin(instance);
            EXPECT_TRUE(standin::calls().empty()) << standin::calls().front().function;
            EXPECT_EQ(settingsFile(), before);

            // Nothing stale is left to trip the next start.
            writeSettings(POSITION);
            start();
            EXPECT_EQ(standin::windowInfo(window()).rect.left, 7);
            endPlugin(instance);
        }
    }
}

#ifndef VERDANTILE_ASAN
// The process's address space in bytes, as the kernel accounts it.
long long addressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    }
    return -1;
}

// The second allocation failing for real, in a child with room for the board but not for the
// counts as well: the start is refused, the box is shown while the board is still held, as on
// every failure path, and the board's memory is given back afterwards (a block of the same size
// fits again).
TEST_F(PluginTest, FailedCountsAllocationReleasesTheBoard) {
    constexpr std::size_t side = 20000;
    constexpr long long boardBytes = side * side;
    writeSettings("verdantile.x_num: 20000\nverdantile.y_num: 20000\n");
    int status = exitStatusInChild([&] {
        const long long used = addressSpaceBytes();
        const rlim_t room = rlim_t(used + boardBytes + boardBytes / 2);
        rlimit limit = {room, room};
        if (used < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            return 2;
        void *board = std::malloc(boardBytes); // so it is the counts that cannot fit
        if (!board)
            return 3;
        std::free(board);
        bool heldDuringBox = false;
        standin::setMessageBoxHook([&](const standin::MessageBoxShown &) {
            heldDuringBox = pluginState.board != nullptr;
        });
        const int result = beginPlugin(instance);
        const bool reported = standin::messageBoxes().size() == 1 &&
                              standin::messageBoxes().front().text == "Out of memory";
        void *again = std::malloc(boardBytes);
        const bool released = again != nullptr;
        std::free(again);
        return result == 1 && reported && heldDuringBox && released && !pluginState.board ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}
#endif

} // namespace
