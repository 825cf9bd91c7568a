// Escapes are C's: \" and \\, and \xHH for the other bytes below 0x20 and for DEL.
#include "hostkit/quoted.h"

#include <cstdio>

namespace hostkit {

std::string quoted(const std::string &text, std::size_t shown) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            if (c == '"' || c == '\\')
                std::snprintf(escaped, sizeof escaped, "\\%c", c);
            else
                std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + (text.size() > shown ? "\"..." : "\"");
}

} // namespace hostkit
