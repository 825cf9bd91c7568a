// One pass over the bytes: a byte below 0x80 is printable, a quote or backslash to escape, or a
// control; a lead byte starts a UTF-8 sequence that is kept whole only when it is well formed
// (no overlong form, no surrogate, nothing past U+10FFFF), a C1 control spelled as its code
// point, and anything else is escaped byte by byte. The cut is counted in input bytes and falls
// between characters, so a cut never leaves half a sequence for the terminal to join.
#include "hostkit/quoted.h"

#include <cstdio>

namespace hostkit {

namespace {

// The length of the well-formed UTF-8 sequence starting at text[i] and its code point; 0 when
// the bytes there are no such sequence.
std::size_t sequenceAt(const std::string &text, std::size_t i, unsigned &point) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    std::size_t length = 0;
    unsigned low = 0; // the least code point of this length, against overlong forms
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F, low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F, low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07, low = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (byte(i + k) & 0x3F);
    }
    if (point < low || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

std::string escaped(const char *format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string spell(const std::string &text, std::size_t shown, bool inQuotes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned point = 0;
        const std::size_t length = c < 0x80 ? 1 : sequenceAt(text, i, point);
        if (i + (length ? length : 1) > shown)
            break;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                out += escaped("\\x%02X", c);
            else if (inQuotes && (c == '\\' || c == '"'))
                out += '\\', out += char(c);
            else
                out += char(c);
        } else if (length == 0) {
            out += escaped("\\x%02X", c);
        } else if (point <= 0x9F) {
            out += escaped("\\u%04X", point);
        } else {
            out.append(text, i, length);
        }
        i += length ? length : 1;
    }
    return i < text.size() ? out + (inQuotes ? "\"..." : "...") : out + (inQuotes ? "\"" : "");
}

} // namespace

std::string spelledOut(const std::string &text, std::size_t shown) {
    return spell(text, shown, false);
}

std::string quoted(const std::string &text, std::size_t shown) {
    return "\"" + spell(text, shown, true);
}

} // namespace hostkit
