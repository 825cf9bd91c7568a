#pragma once

#include "standin/win32.h"

#include <cstddef>

namespace standin::detail {

// A registration list is read up to its zero, but never further than this.
constexpr std::size_t MAX_MESSAGE_LIST = 64;

LRESULT shellWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace standin::detail
