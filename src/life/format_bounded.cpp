// The runtime's bounded formatter may leave a cut text unterminated (Windows' _vsnprintf does),
// so the last byte is always cleared afterwards.

#include "life/format_bounded.h"

#include <cstdarg>
#include <cstdio>

int formatBounded(char *buffer, std::size_t size, const char *format, ...) {
    if (size == 0)
        return -1;
    va_list args;
    va_start(args, format);
    int result = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    buffer[size - 1] = '\0';
    return result;
}
