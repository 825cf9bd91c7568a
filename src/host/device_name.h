#pragma once

// True when any component of path names a device on Windows (CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM1 to COM9, LPT1 to LPT9, also with a superscript 1, 2 or 3), in any letter case,
// with or without an extension, and with trailing dots or blanks. Such a name opens the device
// in every folder, so it must be refused before it is opened.
bool namesDevice(const char *path);
