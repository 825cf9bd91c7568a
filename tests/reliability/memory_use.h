// Memory figures for the soak: this process's own, and another process's peak.
#pragma once

#include <sys/types.h>

// This process: its peak resident size in KiB; under the address sanitizer, which holds freed
// blocks back by design, the live heap bytes its allocator counts instead.
long memoryKb();

// Another process's peak resident size (VmHWM) in KiB, -1 when it cannot be read.
long peakMemoryKbOf(pid_t pid);
