// A rule text is read byte by byte: digits switch entries on in the current table and the
// first '/' moves from survival to birth. Everything else, letters included, is ignored, so
// "B3/S23" does not mean what its letters suggest.

#include "life/rule.h"

void parseRule(const char *text, LifeRule &rule) {
    for (int n = 0; n < 10; ++n) {
        rule.survive[n] = 0;
        rule.birth[n] = 0;
    }
    int *table = rule.survive;
    // Unsigned, so bytes above 127 cannot look like digits on a signed-char platform.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (*p == '/')
            table = rule.birth;
        else if (*p >= '0' && *p <= '9')
            table[*p - '0'] = 1;
    }
}
