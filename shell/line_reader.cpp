// Each byte is looked at once: the search for a line end resumes where the last one stopped,
// and taken lines are dropped from the front of the buffer once per read, so a long line costs
// time in proportion to its length. A line over the limit is dropped as it streams in. Keys
// for the line editor are passed on as they come.
#include "line_reader.h"

#include "waiter/waiter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

void reportTooLong(LineReader &reader) {
    if (reader.onTooLong)
        reader.onTooLong();
}

void pressKeys(LineReader &reader, const char *bytes, std::size_t count) {
    bool edited = false, clear = false;
    for (std::size_t i = 0; i < count && !reader.ended; ++i) {
        std::string line;
        switch (pressKey(*reader.editor, static_cast<unsigned char>(bytes[i]), line)) {
        case KeyResult::Nothing: break;
        case KeyResult::Submitted: reader.typed.push_back(std::move(line)); [[fallthrough]];
        case KeyResult::Edited: edited = true; break;
        case KeyResult::Redraw: edited = clear = true; break;
        case KeyResult::TooLong:
            reportTooLong(reader);
            edited = true;
            break;
        case KeyResult::EndOfInput: reader.ended = true; break;
        }
    }
    if (edited && reader.onEdited)
        reader.onEdited(clear);
}

// A terminal sends a key's whole sequence at once, so an Esc that nothing follows soon was
// pressed on its own. Waiting here holds timers back only that long, and only after an Esc; a
// stop request cuts the wait short.
void waitForEscapeEnd(LineReader &reader) {
    if (reader.ended || !escapePending(*reader.editor))
        return;
    if (waiter::waitOn(reader.fd, POLLIN, waiter::Deadline::afterMs(ESCAPE_WAIT_MS)) ==
        waiter::Woke::TimedOut)
        escapeTimedOut(*reader.editor);
}

// Drops the unfinished line once it is past the limit (a carriage return may still follow).
void dropIfTooLong(LineReader &reader) {
    if (reader.discarding) {
        reader.pending.erase(reader.consumed);
        reader.scanned = reader.pending.size();
        return;
    }
    if (reader.pending.size() - reader.consumed <= MAX_LINE_BYTES + 1)
        return;
    reader.pending.erase(reader.consumed);
    reader.scanned = reader.pending.size();
    reader.discarding = true;
    reportTooLong(reader);
}

} // namespace

bool fillLines(LineReader &reader) {
    char buffer[4096];
    ssize_t got = read(reader.fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    if (got <= 0) {
        reader.ended = true;
        return false;
    }
    if (reader.editor) {
        pressKeys(reader, buffer, std::size_t(got));
        waitForEscapeEnd(reader);
        return !reader.ended;
    }
    reader.pending.erase(0, reader.consumed);
    reader.scanned -= reader.consumed;
    reader.consumed = 0;
    const char *end = static_cast<const char *>(std::memchr(buffer, '\n', std::size_t(got)));
    if (reader.discarding && end) {
        // The rest of the dropped line ends here; what follows is the next line.
        reader.discarding = false;
        reader.pending.append(end + 1, std::size_t(buffer + got - (end + 1)));
    } else if (!reader.discarding) {
        reader.pending.append(buffer, std::size_t(got));
    }
    if (reader.pending.find('\n', reader.scanned) == std::string::npos)
        dropIfTooLong(reader);
    return true;
}

std::optional<std::string> nextLine(LineReader &reader) {
    if (reader.editor) {
        if (reader.typed.empty())
            return std::nullopt;
        std::string line = std::move(reader.typed.front());
        reader.typed.pop_front();
        return line;
    }
    for (;;) {
        std::size_t end = reader.pending.find('\n', reader.scanned);
        if (end == std::string::npos) {
            reader.scanned = reader.pending.size();
            if (!reader.ended || reader.discarding || reader.consumed == reader.pending.size())
                return std::nullopt;
            end = reader.pending.size();
        }
        std::string line = reader.pending.substr(reader.consumed, end - reader.consumed);
        reader.consumed = end < reader.pending.size() ? end + 1 : end;
        reader.scanned = reader.consumed;
        // Scripts written on Windows end their lines with a carriage return too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() <= MAX_LINE_BYTES)
            return line;
        reportTooLong(reader);
    }
}
