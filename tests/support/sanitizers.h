#pragma once

// Set when the address sanitizer is built in: it reserves more address space than a lowered
// limit leaves, and keeps freed blocks for a while, so some checks do not apply there.
#if defined(__SANITIZE_ADDRESS__)
#define VERDANTILE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERDANTILE_ASAN 1
#endif
#endif
