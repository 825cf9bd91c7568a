// Broadcast texts, matched byte by byte and case-sensitively. The InitSpec of an init command
// is used once and never stored: reset and reconfigure go back to the configured one. Likewise
// pause, resume and speed last for this run only: nothing of them is saved, and the next start
// runs on the configured step_interval, unpaused.

#include "host/broadcast.h"

#include "host/board_updates.h"
#include "host/plugin_state.h"
#include "host/window.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char COMMAND_PREFIX[] = "@Verdantile.";
const char INIT_COMMAND[] = "init ";
const char SPEED_COMMAND[] = "speed ";

bool startsWith(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Decimal digits and nothing else, up to INT_MAX, the longest step_interval; the window system
// takes periods below 10 ms as 10. strtoul alone would also take leading blanks and a sign.
bool readPeriod(const char *text, UINT &period) {
    if (*text < '0' || *text > '9')
        return false;
    char *end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno == ERANGE || *end != '\0' || value > static_cast<unsigned long>(INT_MAX))
        return false;
    period = UINT(value);
    return true;
}

void setStepPeriod(const char *text) {
    UINT period = 0;
    // Setting the running timer again replaces it, so there is still only the one.
    if (pluginState.hwnd && readPeriod(text, period))
        SetTimer(pluginState.hwnd, STEP_TIMER_ID, period, nullptr);
}

} // namespace

void handleBroadcast(const char *text) {
    if (std::strcmp(text, "@BBShowPlugins") == 0) {
        applyShown(pluginState.hwnd, true);
        return;
    }
    if (std::strcmp(text, "@BBHidePlugins") == 0) {
        applyShown(pluginState.hwnd, false);
        return;
    }
    if (!startsWith(text, COMMAND_PREFIX))
        return;
    const char *command = text + std::strlen(COMMAND_PREFIX);
    if (std::strcmp(command, "reset") == 0) {
        seedBoard(pluginState.init);
        return;
    }
    if (startsWith(command, INIT_COMMAND)) {
        seedBoard(command + std::strlen(INIT_COMMAND));
        return;
    }
    if (std::strcmp(command, "pause") == 0) {
        pluginState.paused = true;
        return;
    }
    if (std::strcmp(command, "resume") == 0) {
        pluginState.paused = false;
        return;
    }
    if (std::strcmp(command, "step") == 0) {
        stepGeneration();
        return;
    }
    if (startsWith(command, SPEED_COMMAND))
        setStepPeriod(command + std::strlen(SPEED_COMMAND));
}

void applyShown(HWND window, bool shown) {
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}
