// Broadcast texts of any bytes through the window procedure of a running plug-in, started once
// in a scratch folder with a few pattern files beside it. After each text the pending paint is
// pumped and the clock moves on 10 ms; the window must still be the only one.
#include "host/exports.h"
#include "scratch_folder.h"
#include "shellapi/shell_api.h"
#include "standin/clock.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

HWND window;

void startPlugin() {
    static const ScratchFolder folder;
    folder.write("glider.txt", "3 3\n.#.\n..#\n###\n");
    folder.write("blinker.txt", "3 1\n###\n");
    folder.write("full.txt", "16 16\n" + std::string(16 * 17, '#'));
    // Stale boards restart soon, so texts meet a board that is being re-seeded too.
    folder.write("Verdantile.rc", "verdantile.step_interval: 10\nverdantile.restart_stale: 3\n");
    HINSTANCE instance = standin::registerModule(folder.file("Verdantile.so"));
    if (beginPlugin(instance) != 0 || standin::windows().size() != 1)
        std::abort();
    window = standin::windows().front();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startPlugin();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    SendMessageA(window, MSG_HOST_BROADCAST, 0, reinterpret_cast<LPARAM>(text.c_str()));
    standin::pump();
    standin::advance(10);
    if (standin::windows().size() != 1 || standin::windows().front() != window)
        std::abort();
    standin::clearCalls();
    standin::clearDeliveries();
    return 0;
}
