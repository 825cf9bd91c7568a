#pragma once

// A modal error box with no owner, for start-up failures only.
void showError(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
