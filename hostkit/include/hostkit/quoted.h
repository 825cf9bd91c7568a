// Text from a file or a command line as a message shows it.
#pragma once

#include <cstddef>
#include <string>

namespace hostkit {

// In double quotes, with control bytes, quotes and backslashes escaped so the message stays one
// line and cannot drive a terminal, cut after `shown` bytes (then "..." follows).
std::string quoted(const std::string &text, std::size_t shown = 60);

} // namespace hostkit
