// Text from outside (a file, a command line, the environment, a path) as a terminal line shows it.
#pragma once

#include <cstddef>
#include <string>

namespace hostkit {

// The text with every byte that could drive a terminal or break the line spelled out: C0
// controls and DEL as \xHH, C1 controls (U+0080 to U+009F) as \u00HH, each byte of invalid
// UTF-8 as \xHH; valid UTF-8 passes through, and so do backslashes, so a Windows path reads
// as it is. Cut after `shown` bytes of the text, never inside a character (then "..." follows).
std::string spelledOut(const std::string &text, std::size_t shown = std::string::npos);

// The same in double quotes with C's escapes for a quote and a backslash (\" and \\), so what is
// shown reads back to the bytes; cut after 60 bytes unless told.
std::string quoted(const std::string &text, std::size_t shown = 60);

} // namespace hostkit
