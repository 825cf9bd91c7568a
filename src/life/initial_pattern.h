// The InitSpec text: name or name(parameter), such as "random(30/100)" or "file(glider.txt)".
#pragma once

#include <cstddef>

constexpr std::size_t INIT_SPEC_SIZE = 80; // at most 79 characters, terminator included

struct InitSpecFields {
    int count; // 0 (nothing read), 1 (name only) or 2 (name and parameter)
    char name[INIT_SPEC_SIZE];
    char parameter[INIT_SPEC_SIZE];
};

// Splits the first 79 characters of initSpec as "%[^()](%[^()])" does; a ')' is not looked for.
void splitInitSpec(const char *initSpec, InitSpecFields &fields);
