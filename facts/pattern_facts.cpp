// "pattern FILE COLUMNS ROWS", one line per row of the shipped-pattern list, in its order. The list
// is read where the build found it, so the facts are those of the tree the program was built from.
// "format NAME", one line per format the pattern reader knows, in the order they are tried; the
// name is the rest of the line, blanks and all ("format Life 1.06").

#include "fact_line.h"
#include "facts.h"

#include "life/pattern_reader.h"

#include <fstream>
#include <sstream>
#include <string>

void printPatternFacts(std::FILE *out) {
    std::ifstream list(VERDANTILE_PATTERN_LIST);
    if (!list) {
        std::fprintf(stderr, "verdantile-facts: cannot read %s\n", VERDANTILE_PATTERN_LIST);
        std::fputs("pattern\n", out); // a line the docs check refuses, so the failure shows
        return;
    }
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#' || line[0] == ' ' || line[0] == '\t')
            continue;
        std::istringstream fields(line);
        std::string file, columns, rows;
        fields >> file >> columns >> rows;
        printFact(out, {"pattern", file.c_str(), columns.c_str(), rows.c_str()});
    }
}

void printFormatFacts(std::FILE *out) {
    for (std::size_t i = 0; const char *name = patternFormatName(i); ++i)
        printFact(out, {"format", name});
}
