#pragma once

// Letter case in ASCII only, never by locale: the plug-in's one helper for names a user may
// write in any case (style names, device names).
char asciiLower(char c);
bool equalsIgnoringAsciiCase(const char *a, const char *b);
