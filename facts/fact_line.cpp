/*
 * Prints one fact as a line of text.
 */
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
