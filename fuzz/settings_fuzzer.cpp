// Settings files of any bytes through the stand-in's reader and readSettings, then a whole run:
// start, a few timer ticks, a paint, a click, a drag and a stop. Large boards and windows are
// skipped only to keep one input fast; sizes that do not fit are still tried, since the plug-in
// must refuse them by itself.
#include "host/exports.h"
#include "life/board.h"
#include "scratch_folder.h"
#include "shellapi/shell_api.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr long long MAX_CELLS = 1 << 14;
constexpr long long MAX_PIXELS = 1 << 18;

const ScratchFolder &folder() {
    static const ScratchFolder scratch;
    return scratch;
}

long long windowSide(const std::string &rc, const char *count, const char *size,
                     const char *padding, int defaultSize) {
    const long long cells = std::max(1, ReadInt(rc.c_str(), count, 16));
    return cells * ReadInt(rc.c_str(), size, defaultSize) + 2LL * ReadInt(rc.c_str(), padding, 4);
}

// Boards beyond MAX_CELLS, and windows between MAX_PIXELS and what the stand-in gives no surface
// at all, cost far more per input than they add.
bool tooSlow(const std::string &rc) {
    const int columns = std::max(1, ReadInt(rc.c_str(), "verdantile.x_num:", 16));
    const int rows = std::max(1, ReadInt(rc.c_str(), "verdantile.y_num:", 16));
    if (boardFits(columns, rows) && static_cast<long long>(columns) * rows > MAX_CELLS)
        return true;
    const long long width =
        windowSide(rc, "verdantile.x_num:", "verdantile.cell_width:", "verdantile.x_padding:", 4);
    const long long height =
        windowSide(rc, "verdantile.y_num:", "verdantile.cell_height:", "verdantile.y_padding:", 4);
    if (width <= 0 || height <= 0 || width > (1LL << 31) || height > (1LL << 31))
        return false;
    const long long pixels = width * height;
    return pixels > MAX_PIXELS && pixels <= (1LL << 24);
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
    // Leaves the stand-in's logs as empty as it found them, so that what an input allocates
    // balances what it frees, and libFuzzer scans for leaks only when that is not so.
    standin::reset();
    return 0;
}
