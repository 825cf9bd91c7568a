// The shell's settings readers and writers over a text file of "key: value" lines. Keys compare
// ignoring ASCII case and the first matching line wins. A write changes only the value of that
// line, or appends one; every other byte of the file stays as it was, line endings included.
// Writes go to a temporary file beside the real one, which is then renamed over it, so the old
// file is intact until the new one is complete.
#include "call_log.h"
#include "state.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin::detail {

namespace {

enum class FileState { Read, Missing, Unreadable };

FileState readFile(const char *path, std::string &contents) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            close(fd);
            return FileState::Unreadable;
        }
        if (got == 0)
            break;
        contents.append(buffer, std::size_t(got));
    }
    close(fd);
    return FileState::Read;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameKey(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string trimmed(const std::string &text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The key as lines carry it: without its colon, without surrounding blanks.
std::string normalKey(const char *key) {
    std::string text = trimmed(key);
    if (!text.empty() && text.back() == ':')
        text.pop_back();
    return trimmed(text);
}

// Where the value of a matching line starts and ends within the file's text.
struct Entry {
    std::size_t valueBegin, valueEnd;
};

std::optional<Entry> findEntry(const std::string &contents, const std::string &key) {
    std::size_t lineBegin = 0;
    while (lineBegin < contents.size()) {
        std::size_t newline = contents.find('\n', lineBegin);
        std::size_t lineEnd = newline == std::string::npos ? contents.size() : newline;
        std::size_t contentEnd = lineEnd;
        if (contentEnd > lineBegin && contents[contentEnd - 1] == '\r')
            --contentEnd;
        auto lineStart = contents.begin() + std::ptrdiff_t(lineBegin);
        auto found = std::find(lineStart, contents.begin() + std::ptrdiff_t(contentEnd), ':');
        std::size_t colon = lineBegin + std::size_t(found - lineStart);
        if (colon < contentEnd &&
            sameKey(trimmed(contents.substr(lineBegin, colon - lineBegin)), key)) {
            std::size_t valueBegin = colon + 1;
            while (valueBegin < contentEnd && isBlank(contents[valueBegin]))
                ++valueBegin;
            std::size_t valueEnd = contentEnd;
            while (valueEnd > valueBegin && isBlank(contents[valueEnd - 1]))
                --valueEnd;
            return Entry{valueBegin, valueEnd};
        }
        if (newline == std::string::npos)
            break;
        lineBegin = newline + 1;
    }
    return std::nullopt;
}

std::optional<std::string> readValue(const char *path, const char *key) {
    if (!path || !key)
        return std::nullopt;
    std::string contents;
    if (readFile(path, contents) != FileState::Read)
        return std::nullopt;
    auto entry = findEntry(contents, normalKey(key));
    if (!entry)
        return std::nullopt;
    return contents.substr(entry->valueBegin, entry->valueEnd - entry->valueBegin);
}

bool armedFault(SettingsWriteStep step) {
    State &s = state();
    if (!s.failSettingsWrite || s.failSettingsWriteStep != step)
        return false;
    s.failSettingsWrite = false;
    return true;
}

bool writeAll(int fd, const std::string &contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        ssize_t wrote = write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += std::size_t(wrote);
    }
    return true;
}

// The replacement keeps the old file's permissions; a new file gets the usual ones.
int createTemporary(const std::string &path, std::string &name, std::optional<mode_t> mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp" + std::to_string(getpid()) + "." + std::to_string(attempt);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 && mode)
            fchmod(fd, *mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Each step can be made to fail; whichever fails, the temporary file goes and the old file stays.
bool replaceFile(const std::string &path, const std::string &contents, std::optional<mode_t> mode) {
    std::string temporary;
    int fd = armedFault(SettingsWriteStep::Open) ? -1 : createTemporary(path, temporary, mode);
    if (fd < 0)
        return false;
    // A failed write leaves half of the text behind, as a full disk would.
    bool ok = armedFault(SettingsWriteStep::Write)
                  ? (writeAll(fd, contents.substr(0, contents.size() / 2)), false)
                  : writeAll(fd, contents);
    ok = ok && !armedFault(SettingsWriteStep::Flush) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && !armedFault(SettingsWriteStep::Rename) &&
         std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

// A line break inside a value would start a line of its own, possibly another key.
std::string oneLine(const char *value) {
    std::string text = value ? value : "";
    for (char &c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

void writeValue(const char *path, const char *key, const std::string &value) {
    if (!path || !key)
        return;
    std::string name = normalKey(key);
    if (name.find_first_of("\r\n:") != std::string::npos)
        return;
    std::string contents;
    FileState file = readFile(path, contents);
    // Writing over a file that cannot be read would lose everything else in it.
    if (file == FileState::Unreadable)
        return;
    std::optional<mode_t> mode;
    struct stat status;
    if (file == FileState::Read && stat(path, &status) == 0)
        mode = status.st_mode & 07777;
    if (auto entry = findEntry(contents, name)) {
        contents.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, value);
    } else {
        bool crlf = contents.find("\r\n") != std::string::npos &&
                    contents.find("\r\n") + 1 == contents.find('\n');
        const char *newline = crlf ? "\r\n" : "\n";
        if (!contents.empty() && contents.back() != '\n')
            contents += newline;
        contents += name + ": " + value + newline;
    }
    replaceFile(path, contents, mode);
}

} // namespace

} // namespace standin::detail

using namespace standin::detail;

int ReadInt(const char *path, const char *key, int fallback) {
    return guarded<int>(fallback, [&] {
        logCall("ReadInt", Text{path}, Text{key}, fallback);
        auto value = readValue(path, key);
        if (!value)
            return fallback;
        // Decimal only, all of it: anything else, or a number out of range, is not a value.
        const std::string &text = *value;
        std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        bool negative = i == 1 && text[0] == '-';
        if (i == text.size())
            return fallback;
        long long magnitude = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return fallback;
            magnitude = magnitude * 10 + (text[i] - '0');
            if (magnitude > 2147483648LL)
                return fallback;
        }
        long long number = negative ? -magnitude : magnitude;
        if (number > 2147483647LL)
            return fallback;
        return int(number);
    });
}

bool ReadBool(const char *path, const char *key, bool fallback) {
    return guarded<bool>(fallback, [&] {
        logCall("ReadBool", Text{path}, Text{key}, fallback);
        auto value = readValue(path, key);
        if (value && sameKey(*value, "true"))
            return true;
        if (value && sameKey(*value, "false"))
            return false;
        return fallback;
    });
}

const char *ReadString(const char *path, const char *key, const char *fallback) {
    return guarded<const char *>(fallback, [&]() -> const char * {
        logCall("ReadString", Text{path}, Text{key}, Text{fallback});
        auto value = readValue(path, key);
        if (!value)
            return fallback;
        // Kept until the next read: the plug-in copies it before calling again.
        state().readStringResult.swap(*value);
        return state().readStringResult.c_str();
    });
}

void WriteInt(const char *path, const char *key, int value) {
    guardedVoid([&] {
        logCall("WriteInt", Text{path}, Text{key}, value);
        writeValue(path, key, std::to_string(value));
    });
}

void WriteBool(const char *path, const char *key, bool value) {
    guardedVoid([&] {
        logCall("WriteBool", Text{path}, Text{key}, value);
        writeValue(path, key, value ? "true" : "false");
    });
}

void WriteString(const char *path, const char *key, const char *value) {
    guardedVoid([&] {
        logCall("WriteString", Text{path}, Text{key}, Text{value});
        writeValue(path, key, oneLine(value));
    });
}
