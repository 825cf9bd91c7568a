// Each test begins with a fresh stand-in and a module registered for the folder, and ends the
// plug-in it started; the painted cells are read back from the call log.
#include "plugin_fixture.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <cstdio>
#include <regex>

void PluginTest::SetUp() {
    standin::reset();
    standin::recordCalls(true); // paintedCells() reads the call log
    instance = standin::registerModule(folder.file("Verdantile.so"));
}

void PluginTest::TearDown() {
    endPlugin(instance);
}

void PluginTest::start() {
    ASSERT_EQ(beginPlugin(instance), 0);
    ASSERT_EQ(standin::windows().size(), 1u);
}

HWND PluginTest::window() const {
    std::vector<HWND> all = standin::windows();
    return all.empty() ? nullptr : all.front();
}

// Cell rectangles are mapped back with the default geometry: 4-pixel padding, 4 by 4 cells.
std::set<std::pair<int, int>> PluginTest::paintedCells() const {
    static const std::regex gradient(R"(\{(-?\d+), (-?\d+), (-?\d+), (-?\d+)\}, [^,]+, (\w+)$)");
    std::set<std::pair<int, int>> cells;
    for (const standin::Call &call : standin::calls()) {
        if (call.function != "MakeStyleGradient")
            continue;
        std::smatch m;
        if (!std::regex_search(call.arguments, m, gradient)) {
            ADD_FAILURE() << "unreadable call: " << call.arguments;
            continue;
        }
        const bool background = m[5] == "1" || m[5] == "true";
        if (background) {
            cells.clear(); // a new paint starts
            continue;
        }
        const int left = std::stoi(m[1]);
        const int top = std::stoi(m[2]);
        // The cell at column 3 has left 4 + 3 * 4 = 16, and (16 - 4) / 4 gives 3 back.
        cells.insert({(top - 4) / 4, (left - 4) / 4});
    }
    return cells;
}
