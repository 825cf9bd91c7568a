// The names of the window messages, hit-test answers and system commands that the plug-in, the
// shells and the probe exchange, so logs and expectations read as the Win32 names they are.
// Plain C++, with the numbers of its own: built alike for Linux and for Windows.
#pragma once

#include <cstdint>
#include <string>

namespace messages {

// "WM_CREATE", "MSG_HOST_BROADCAST", ...; null for a number the table lacks.
const char *messageName(unsigned message);

// The wParam of a message that carries a hit-test answer ("HTCAPTION") or a system command
// ("SC_MOVE|HTCAPTION"), by name; empty for any other message, or a value without a name.
std::string wParamName(unsigned message, std::uintptr_t wParam);

} // namespace messages
