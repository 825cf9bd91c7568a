/*
 * Finds a registered window class by name and instance.
 */
#pragma once

#include "state.h"

namespace standin::detail {

// Null if none matches; registering or unregistering may invalidate the pointer.
const WindowClass *findClass(LPCSTR name, HINSTANCE instance);

} // namespace standin::detail
