// verdantile-facts [KIND...]: every fact of the tables, one a line, fields separated
// by one blank, the kind first. With kinds named, only their sections are printed, in the order
// given. A new table is one more row below and its printing function.

#include "facts.h"

#include <cstdio>
#include <cstring>

namespace {

struct Section {
    const char *kind;
    void (*print)(std::FILE *out);
};

// clang-format off
const Section sections[] = {
    // kind         print
    {"setting",     printSettingFacts},
    {"broadcast",   printBroadcastFacts},
    {"command",     printCommandFacts},
    {"pattern",     printPatternFacts},
    {"format",      printFormatFacts},
};
// clang-format on

const Section *findSection(const char *kind) {
    for (const Section &section : sections) {
        if (std::strcmp(section.kind, kind) == 0)
            return &section;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (!findSection(argv[i])) {
            std::fprintf(stderr, "verdantile-facts: no facts of kind \"%s\"; kinds:", argv[i]);
            for (const Section &section : sections)
                std::fprintf(stderr, " %s", section.kind);
            std::fputc('\n', stderr);
            return 2;
        }
    }
    if (argc == 1) {
        for (const Section &section : sections)
            section.print(stdout);
    }
    for (int i = 1; i < argc; ++i)
        findSection(argv[i])->print(stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
