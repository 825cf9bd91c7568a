// Memory figures for the soak, this process's own and another's, exact rather than sampled.
#pragma once

#include <sys/types.h>

// This process: its resident anonymous memory in KiB; under the address sanitizer, which holds
// freed blocks back by design, the live heap bytes its allocator counts instead.
long memoryKb();

// Another process's resident anonymous memory in KiB, -1 when it cannot be read.
long memoryKbOf(pid_t pid);
