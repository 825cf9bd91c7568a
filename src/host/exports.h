#pragma once

#include "platform/platform.h"

// What the shell calls, by these names.
extern "C" {
// 0 when the plug-in runs, 1 when it could not start.
VERDANTILE_EXPORT int beginPlugin(HINSTANCE instance);
VERDANTILE_EXPORT void endPlugin(HINSTANCE instance);
// Descriptive texts: 1 name, 2 version, 3 author, 4 release date, 5 web page, 6 e-mail;
// any other field the name.
VERDANTILE_EXPORT const char *pluginInfo(int field);
}
