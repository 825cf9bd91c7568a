// The rule key and how its text is read, shared by the plug-in, which steps by it, and the host
// kit, which says how a value in another notation was read.
#pragma once

#include <string>

// The key as the settings file holds it.
inline constexpr char RULE_KEY[] = "verdantile.variation:";

// Digits before the first '/' switch survival on for that many live neighbours, digits after it
// birth; every other byte is ignored, so "B3/S23" does not mean what its letters suggest.
// Calls mark(birth, count) for each digit, bytes above 127 never taken for digits.
template <typename Mark> void readRuleText(const char *text, Mark mark) {
    bool birth = false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (*p == '/')
            birth = true;
        else if (*p >= '0' && *p <= '9')
            mark(birth, *p - '0');
    }
}

// Whether the text is written as the key takes it: digits, one '/', more digits, nothing else.
inline bool isPlainRuleText(const std::string &text) {
    const std::size_t slash = text.find('/');
    return slash != std::string::npos &&
           text.find_first_not_of("0123456789/") == std::string::npos &&
           text.find('/', slash + 1) == std::string::npos;
}
