// "broadcast TEXT [ARGUMENT]", one line per command in the order they are matched.

#include "fact_line.h"
#include "facts.h"

#include "host/broadcast.h"

void printBroadcastFacts(std::FILE *out) {
    for (std::size_t i = 0; i < broadcastCommandCount; ++i)
        printFact(out, {"broadcast", broadcastCommands[i].text, broadcastCommands[i].argument});
}
