#include "line_reader.h"

#include <cerrno>
#include <unistd.h>

bool fillLines(LineReader &reader) {
    char buffer[4096];
    ssize_t got = read(reader.fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    if (got <= 0) {
        reader.ended = true;
        return false;
    }
    reader.pending.append(buffer, std::size_t(got));
    return true;
}

std::optional<std::string> nextLine(LineReader &reader) {
    std::size_t end = reader.pending.find('\n');
    if (end == std::string::npos) {
        if (!reader.ended || reader.pending.empty())
            return std::nullopt;
        end = reader.pending.size();
    }
    std::string line = reader.pending.substr(0, end);
    reader.pending.erase(0, end < reader.pending.size() ? end + 1 : end);
    // Scripts written on Windows end their lines with a carriage return too.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}
