// The shell's main window (GetBBWnd): it keeps, per plug-in window, the messages that window
// registered for, and relays broadcasts and reconfigures only to those windows.
#pragma once

#include <windows.h>

#include <vector>

bool createShellWindow(HINSTANCE instance);
void destroyShellWindow();

// Sent to every window registered for the message.
void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam);

std::vector<UINT> registeredMessages(HWND window);
bool isSticky(HWND window);
