#pragma once

#include <cstdio>

// Opens path for reading in binary mode only when it is a regular file on disk: a FIFO, a
// device or a folder is refused (null) as a missing file is, without blocking on the open.
std::FILE *openRegularFile(const char *path);
