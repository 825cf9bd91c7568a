// Each benchmark starts the plug-in as the shell does, in a stand-in reset for it, and skips
// itself with a reason when the plug-in refuses to start rather than timing nothing.
#include "plugin_start.h"
#include "standin/clock.h"
#include "standin/process.h"
#include "standin/screen.h"

StartedPlugin startPlugin(benchmark::State &state, const TempFolder &folder) {
    standin::reset();
    StartedPlugin started;
    started.instance = standin::registerModule(folder.file("Verdantile.so"));
    if (beginPlugin(started.instance) != 0) {
        state.SkipWithError("the plug-in did not start");
        return started;
    }
    started.window = standin::windows().front();
    // Pumping here keeps the first paint out of callers' timed loops.
    standin::pump();
    return started;
}
