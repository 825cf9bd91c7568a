#pragma once

#include "platform/platform.h"

constexpr UINT_PTR STEP_TIMER_ID = 1;

LRESULT CALLBACK pluginWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Into or out of the topmost band, without moving, sizing or activating the window.
void applyTopmost(HWND window, bool topmost);
// The layer the settings ask for: the bottom of the z-order on the desktop layer, else the
// band always_on_top names.
struct Settings;
void applyLayer(HWND window, const Settings &settings);
