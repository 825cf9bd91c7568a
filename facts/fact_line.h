#pragma once

#include <cstdio>
#include <initializer_list>

// One fact: its fields separated by one blank, the kind first and the name second, then a line
// end. Empty fields are left out, so an optional field costs its caller nothing.
void printFact(std::FILE *out, std::initializer_list<const char *> fields);
