// The split follows the scan pattern "%[^()](%[^()])": each field is the longest non-empty run
// of characters other than parentheses. Blanks are ordinary characters, so " none" is a name
// of its own.

#include "life/initial_pattern.h"

#include "life/format_bounded.h"

#include <cstring>

void splitInitSpec(const char *initSpec, InitSpecFields &fields) {
    char text[INIT_SPEC_SIZE];
    formatBounded(text, sizeof text, "%s", initSpec);
    fields.count = 0;
    fields.name[0] = fields.parameter[0] = '\0';

    std::size_t n = std::strcspn(text, "()");
    if (n == 0)
        return;
    std::memcpy(fields.name, text, n);
    fields.name[n] = '\0';
    fields.count = 1;
    if (text[n] != '(')
        return;
    const char *rest = text + n + 1;
    std::size_t m = std::strcspn(rest, "()");
    if (m == 0)
        return;
    std::memcpy(fields.parameter, rest, m);
    fields.parameter[m] = '\0';
    fields.count = 2;
}
