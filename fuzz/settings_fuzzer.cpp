// Settings files of any bytes through the stand-in's reader and readSettings, then a whole run:
// start, a few timer ticks, a paint, a click, a drag and a stop. Boards the plug-in would
// really allocate beyond maxCells are skipped only to keep one input fast; sizes that do not
// fit are still tried, since the plug-in must refuse them by itself.
#include "host/exports.h"
#include "host/shell_api.h"
#include "life/board.h"
#include "scratch_folder.h"
#include "standin/control.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr long long maxCells = 1 << 14;

const ScratchFolder &folder() {
    static const ScratchFolder scratch;
    return scratch;
}

bool tooSlow(const std::string &rc) {
    const int columns = std::max(1, ReadInt(rc.c_str(), "verdantile.x_num:", 16));
    const int rows = std::max(1, ReadInt(rc.c_str(), "verdantile.y_num:", 16));
    return boardFits(columns, rows) && static_cast<long long>(columns) * rows > maxCells;
}

void tick() {
    if (auto due = standin::nextTimerDue())
        standin::advance(*due - standin::now());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string rc = folder().file("Verdantile.rc");
    folder().write("Verdantile.rc", reinterpret_cast<const char *>(data), size);
    if (tooSlow(rc))
        return 0;
    folder().write("glider.txt", "3 3\n.#.\n..#\n###\n");
    standin::reset();
    HINSTANCE instance = standin::registerModule(folder().file("Verdantile.so"));
    if (beginPlugin(instance) == 0) {
        if (standin::windows().size() != 1)
            std::abort();
        HWND window = standin::windows().front();
        for (int i = 0; i < 3; ++i)
            tick();
        standin::pump();
        standin::click(window, 1, 1);
        standin::drag(window, 1, 1, 7, -5);
    } else if (!standin::windows().empty()) {
        std::abort(); // a failed start must leave no window
    }
    endPlugin(instance);
    if (!standin::windows().empty())
        std::abort();
    return 0;
}
