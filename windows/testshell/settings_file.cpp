// The shell's settings readers and writers over a text file of "key: value" lines, with the same
// meaning as on Linux: keys compare ignoring ASCII case, the first matching line wins, a write
// changes only that line's value (or appends a line) and keeps every other byte. A write goes to a
// temporary file beside the real one, which then replaces it, so the old file stays whole until
// the new one is complete.
#include "shell_exports.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

enum class FileState { Read, Missing, Unreadable };

FileState readFile(const char *path, std::string &contents) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? FileState::Missing : FileState::Unreadable;
    }
    char buffer[65536];
    DWORD got = 0;
    FileState result = FileState::Read;
    for (;;) {
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            result = FileState::Unreadable;
            break;
        }
        if (got == 0)
            break;
        contents.append(buffer, got);
    }
    CloseHandle(file);
    return result;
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

struct Entry {
    std::size_t valueBegin, valueEnd;
};

std::optional<Entry> findEntry(const std::string &contents, const std::string &key) {
    std::size_t lineBegin = 0;
    while (lineBegin < contents.size()) {
        std::size_t newline = contents.find('\n', lineBegin);
        std::size_t lineEnd = newline == std::string::npos ? contents.size() : newline;
        if (lineEnd > lineBegin && contents[lineEnd - 1] == '\r')
            --lineEnd;
        auto lineStart = contents.begin() + std::ptrdiff_t(lineBegin);
        auto found = std::find(lineStart, contents.begin() + std::ptrdiff_t(lineEnd), ':');
        std::size_t colon = lineBegin + std::size_t(found - lineStart);
        if (colon < lineEnd &&
            sameKey(trimmed(contents.substr(lineBegin, colon - lineBegin)), key)) {
            std::size_t valueBegin = colon + 1;
            while (valueBegin < lineEnd && isBlank(contents[valueBegin]))
                ++valueBegin;
            std::size_t valueEnd = lineEnd;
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

bool replaceFile(const std::string &path, const std::string &contents) {
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary =
            path + ".tmp" + std::to_string(GetCurrentProcessId()) + "." + std::to_string(attempt);
        file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD wrote = 0;
    bool ok = contents.empty() ||
              (WriteFile(file, contents.data(), DWORD(contents.size()), &wrote, nullptr) &&
               wrote == contents.size());
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok && MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileA(temporary.c_str());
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
    // Writing over a file that cannot be read would lose everything else in it.
    if (readFile(path, contents) == FileState::Unreadable)
        return;
    if (auto entry = findEntry(contents, name)) {
        contents.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, value);
    } else {
        std::size_t firstNewline = contents.find('\n');
        bool crlf = firstNewline != std::string::npos && firstNewline > 0 &&
                    contents[firstNewline - 1] == '\r';
        const char *newline = crlf ? "\r\n" : "\n";
        if (!contents.empty() && contents.back() != '\n')
            contents += newline;
        contents += name + ": " + value + newline;
    }
    replaceFile(path, contents);
}

std::string readStringResult; // kept until the next read, as the plug-in relies on

} // namespace

int ReadInt(const char *path, const char *key, int fallback) {
    auto value = readValue(path, key);
    if (!value)
        return fallback;
    // Decimal only, all of it: anything else, or a number out of range, is not a value.
    const std::string &text = *value;
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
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
    return number > 2147483647LL ? fallback : int(number);
}

bool ReadBool(const char *path, const char *key, bool fallback) {
    auto value = readValue(path, key);
    if (value && sameKey(*value, "true"))
        return true;
    if (value && sameKey(*value, "false"))
        return false;
    return fallback;
}

const char *ReadString(const char *path, const char *key, const char *fallback) {
    auto value = readValue(path, key);
    if (!value)
        return fallback;
    readStringResult.swap(*value);
    return readStringResult.c_str();
}

void WriteInt(const char *path, const char *key, int value) {
    writeValue(path, key, std::to_string(value));
}

void WriteBool(const char *path, const char *key, bool value) {
    writeValue(path, key, value ? "true" : "false");
}

void WriteString(const char *path, const char *key, const char *value) {
    writeValue(path, key, oneLine(value));
}
