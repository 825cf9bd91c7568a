// Broadcast texts, matched byte by byte and case-sensitively. The InitSpec of an init command
// is used once and never stored: reset and reconfigure go back to the configured one.

#include "host/broadcast.h"

#include "host/board_updates.h"
#include "host/plugin_state.h"

#include <cstring>

namespace {

const char COMMAND_PREFIX[] = "@Verdantile.";
const char INIT_COMMAND[] = "init ";

bool startsWith(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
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
    if (startsWith(command, INIT_COMMAND))
        seedBoard(command + std::strlen(INIT_COMMAND));
}

void applyShown(HWND window, bool shown) {
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}
