// Bytes outside A to Z are compared as they are, so a name in another script or encoding only
// ever matches itself.

#include "settings/ascii_case.h"

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(const char *a, const char *b) {
    for (; *a && *b; ++a, ++b) {
        if (asciiLower(*a) != asciiLower(*b))
            return false;
    }
    return *a == *b;
}
