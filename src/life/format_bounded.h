#pragma once

#include <cstddef>

// Bounded formatting that always terminates, also when the text is cut; size is at least 1.
int formatBounded(char *buffer, std::size_t size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
