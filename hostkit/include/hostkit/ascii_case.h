// Letter case as Windows compares class names and the shell compares settings keys: ASCII
// letters only, no locale, so a byte above 127 equals only itself. The plug-in has its own for
// style names: the hosts share no code with what they run.
#pragma once

#include <string_view>

namespace hostkit {

inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace hostkit
