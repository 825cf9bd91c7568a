// Broadcast texts are matched against one table, in its order, byte by byte and case-sensitively.
// The InitSpec of an init command is used once and never stored: reset and reconfigure go back
// to the configured one. Likewise pause, resume and speed last for this run only: nothing of
// them is saved, and the next start runs on the configured step_interval, unpaused.

#include "host/broadcast.h"

#include "host/board_updates.h"
#include "host/plugin_state.h"
#include "host/window.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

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

void showPlugins(const char *) {
    applyShown(pluginState.hwnd, true);
}

void hidePlugins(const char *) {
    applyShown(pluginState.hwnd, false);
}

void resetBoard(const char *) {
    seedBoard(pluginState.settings.init);
}

void initBoard(const char *initSpec) {
    seedBoard(initSpec);
}

void pauseSteps(const char *) {
    pluginState.paused = true;
}

void resumeSteps(const char *) {
    pluginState.paused = false;
}

void stepOnce(const char *) {
    stepGeneration();
}

void setStepPeriod(const char *text) {
    UINT period = 0;
    // Setting the running timer again replaces it, so there is still only the one.
    if (pluginState.hwnd && readPeriod(text, period))
        SetTimer(pluginState.hwnd, STEP_TIMER_ID, period, nullptr);
}

// The argument of a command that takes one, or null when text is not that command.
const char *matchCommand(const BroadcastCommand &command, const char *text) {
    const std::size_t length = std::strlen(command.text);
    if (std::strncmp(text, command.text, length) != 0)
        return nullptr;
    if (!command.argument)
        return text[length] == '\0' ? text + length : nullptr;
    return text[length] == ' ' ? text + length + 1 : nullptr;
}

// The table's rows with their handlers, in the same order as broadcastCommands since both are
// expanded from the same rows.
using BroadcastHandler = void (*)(const char *argument);
#define VERDANTILE_BROADCAST_HANDLER(text, argument, pausing, handler) handler,
const BroadcastHandler broadcastHandlers[] = {VERDANTILE_BROADCASTS(VERDANTILE_BROADCAST_HANDLER)};
#undef VERDANTILE_BROADCAST_HANDLER
static_assert(sizeof broadcastHandlers / sizeof broadcastHandlers[0] == broadcastCommandCount);

} // namespace

void handleBroadcast(const char *text) {
    for (std::size_t i = 0; i < broadcastCommandCount; ++i) {
        if (const char *argument = matchCommand(broadcastCommands[i], text)) {
            broadcastHandlers[i](argument);
            return;
        }
    }
}

void applyShown(HWND window, bool shown) {
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}
