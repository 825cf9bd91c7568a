// Real mouse input: a second thread sends it with SendInput while the shell's thread goes on
// dispatching, so a press on a caption enters the window system's move loop inside the
// plug-in's DefWindowProcA and stays there until the release, as with a user's mouse.
#pragma once

#include <windows.h>

// Press at the screen point, move by (dx, dy) in steps (none for a click), release. Returns
// once the input is sent and every message it caused has been dispatched.
void pressMoveRelease(int x, int y, int dx, int dy);
