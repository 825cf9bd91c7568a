// Output to the terminal or a pipe that never holds a stop off for long.
#pragma once

#include <cstddef>
#include <string>

// After a stop request, the time all output together may still wait for a slow reader.
constexpr int STOP_OUTPUT_WAIT_MS = 250;

// Writes it all to fd, waiting for room as long as the run goes on; after a stop request the
// wait is cut short (see STOP_OUTPUT_WAIT_MS) and the rest dropped. False when not all of it
// was written.
bool writeOutput(int fd, const char *data, std::size_t size);

// One error line on standard error, after the program's name, with outside text in it spelled
// out so that no control byte reaches the terminal.
void printShellError(const std::string &line);
