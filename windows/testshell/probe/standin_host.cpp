// The probe on the stand-in: its virtual clock stands for the message loop's time (a late
// advance for time that passes unpumped) and its click and drag for the pointer.
#include "probe_host.h"

#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/screen.h"

namespace probe {

// The module the probe's class and window belong to, as a loaded program has one.
void useModule(HINSTANCE loaded);

namespace {

HINSTANCE module = nullptr;

} // namespace

void useModule(HINSTANCE loaded) {
    module = loaded;
}

HINSTANCE moduleHandle() {
    return module;
}

void pump(unsigned milliseconds) {
    standin::advance(milliseconds);
    standin::pump();
}

void waitUnpumped(unsigned milliseconds) {
    standin::advanceLate(milliseconds);
    pump(5);
}

void gesture(HWND window, int x, int y, int dx, int dy) {
    if (dx || dy)
        standin::drag(window, x, y, dx, dy);
    else
        standin::click(window, x, y);
    pump(200);
}

void waitPastDoubleClick() {
    pump(600);
}

bool isVisible(HWND window) {
    return standin::windowInfo(window).visible;
}

bool isActive(HWND window) {
    return standin::windowInfo(window).active;
}

} // namespace probe

int main() {
    standin::reset();
    probe::useModule(standin::registerModule("/probe/message_probe"));
    return probe::runScenarios();
}
