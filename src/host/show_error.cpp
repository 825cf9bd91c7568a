// Errors are shown as the shell's own message boxes are: modal for the task and on top, so a
// user sees one however the plug-in's window is placed. The text is cut to a fixed buffer.
#include "host/show_error.h"

#include "host/plugin_state.h"

#include <cstdarg>
#include <cstdio>

void showError(const char *format, ...) {
    char text[2000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Ends a cut text after 1999 characters, even where the runtime's formatter leaves it
    // unterminated.
    text[sizeof text - 1] = '\0';
    MessageBoxA(nullptr, text, PLUGIN_NAME,
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
}
