// Input as the window system delivers it: presses, drags, keys, close requests, and the
// shell's broadcasts to the plug-in's windows.
#pragma once

#include "standin/win32.h"

#include <functional>
#include <string>

namespace standin {

// Input, in client coordinates, as the window system delivers it: hit test, then the press of
// the area answered. On a caption answer the press is WM_NCLBUTTONDOWN, whose default handling
// runs the modal move loop (WM_SYSCOMMAND SC_MOVE, WM_ENTERSIZEMOVE, a SetWindowPos for each
// pointer move, WM_EXITSIZEMOVE at the release); the loop takes the release, so no
// WM_NCLBUTTONUP follows it. A press no loop took is released as WM_NCLBUTTONUP, or, on a client
// answer, as WM_LBUTTONDOWN then WM_LBUTTONUP. Pending paints are pumped afterwards.
void click(HWND window, int x, int y);
// The same with the pointer moved by (dx, dy) before the release: in a move loop, the window
// moves by that distance.
void drag(HWND window, int x, int y, int dx, int dy);

// A real pointer, for a shell that shows the windows on a display of its own: where the
// pointer is on the screen, or that the button went up. The move loop pulls from the feed
// while the button is down, so it blocks as the window system's loop does; the feed is
// expected to keep the display current meanwhile (the window's moves are SetWindowPos calls).
struct PointerEvent {
    bool released;
    long long x, y; // screen coordinates
};
using PointerFeed = std::function<PointerEvent()>;
// A left press at client point (x, y) whose moves and release come from the feed, with the
// messages of click and drag. The second press of a double click arrives as
// WM_NCLBUTTONDBLCLK on a non-client answer (the default procedure then runs no move loop,
// so its release is WM_NCLBUTTONUP); in the client area it stays WM_LBUTTONDOWN, as for a
// class without CS_DBLCLKS. Pending paints are pumped afterwards.
void press(HWND window, int x, int y, bool doubleClick, const PointerFeed &feed);
// A right click at client point (x, y): hit test, then the press and the release of the area
// answered (WM_NCRBUTTONDOWN/UP, or WM_RBUTTONDOWN/UP in the client area).
void rightClick(HWND window, int x, int y);
// Alt+F4 on the window: WM_SYSKEYDOWN (VK_F4), whose default handling is WM_SYSCOMMAND
// SC_CLOSE, whose default handling is WM_CLOSE, whose default handling destroys the window.
void altF4(HWND window);
// A close request from outside (a window manager's close): WM_SYSCOMMAND SC_CLOSE onwards.
void closeRequest(HWND window);
// A move from outside (a window manager's, a keyboard move) to screen point (x, y): a
// SetWindowPos of the place alone, so the procedure sees WM_WINDOWPOSCHANGING, may change the
// place there (a snap), and sees WM_WINDOWPOSCHANGED. Answers the window's rectangle after it;
// pending paints are pumped afterwards.
RECT moveFromOutside(HWND window, int x, int y);

// To every window registered for the message; pending paints pumped afterwards.
void broadcast(const std::string &text);
void reconfigure();

} // namespace standin
