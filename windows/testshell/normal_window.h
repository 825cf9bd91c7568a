// A plain application window of the test shell, opened on request (--normal-window), so a
// case can see where the plug-in's window stacks against a window that is neither the shell's
// hidden main window nor topmost.
#pragma once

#include <windows.h>

bool openNormalWindow();
void closeNormalWindow();
// The window lies below the normal window in the z-order (false without one).
bool belowNormalWindow(HWND window);
