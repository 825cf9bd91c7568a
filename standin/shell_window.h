/*
 * Records which windows want which messages, and relays accordingly.
 */
#pragma once

#include "standin/win32.h"

namespace standin::detail {

// wParam is the window, lParam points to its UINT messages.
LRESULT shellWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace standin::detail
