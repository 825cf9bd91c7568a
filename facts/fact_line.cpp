// A fact's fields are joined by one blank; an empty or missing field is left out, so a fact
// without an optional field (a broadcast without an argument) has no trailing blank.
#include "fact_line.h"

void printFact(std::FILE *out, std::initializer_list<const char *> fields) {
    const char *separator = "";
    for (const char *field : fields) {
        if (!field || !*field)
            continue;
        std::fprintf(out, "%s%s", separator, field);
        // Set only after a field is printed, so skipped ones add no blank.
        separator = " ";
    }
    std::fputc('\n', out);
}
