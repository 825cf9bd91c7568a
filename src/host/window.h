#pragma once

#include "platform/platform.h"

constexpr UINT_PTR STEP_TIMER_ID = 1;

LRESULT CALLBACK pluginWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Into or out of the topmost band, without moving, sizing or activating the window.
void applyTopmost(HWND window, bool topmost);
