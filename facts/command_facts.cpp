// "command WORD", one line per command of the shells' command language, in the table's order.

#include "fact_line.h"
#include "facts.h"

#include "hostkit/command_line.h"

void printCommandFacts(std::FILE *out) {
    for (const std::string &word : commandWords())
        printFact(out, {"command", word.c_str()});
}
