// A settings file is read as lines ended by LF, CR LF or a lone CR, so a file from any editor
// reads the same. A UTF-8 byte-order mark before the first line is skipped. A line whose first
// non-blank character is '#' or '!' is a comment; any other line with a colon holds a key (the
// text before the colon) and a value (after it), and within the value a '#' or '!' that follows
// a blank starts a comment to the end of the line. Edits only ever replace a value's bytes or
// add a line at the end, so everything else, comments and line endings included, stays as the
// user wrote it.
#include "hostkit/settings_text.h"
#include "hostkit/ascii_case.h"

#include <cstring>

namespace settings_text {

namespace {

using hostkit::equalsIgnoringAsciiCase;

const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isCommentMark(char c) {
    return c == '#' || c == '!';
}

bool sameIgnoringCase(const std::string &text, std::size_t begin, std::size_t end,
                      const std::string &key) {
    return equalsIgnoringAsciiCase(std::string_view(text).substr(begin, end - begin), key);
}

bool startsWithMark(const std::string &text) {
    return text.compare(0, 3, BYTE_ORDER_MARK) == 0;
}

std::string trimmed(const std::string &text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A value as the writer puts it on a line: one line, no leading blanks.
std::string lineValue(const std::string &value) {
    std::string text = value;
    for (char &c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::size_t begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    return text.substr(begin);
}

struct Line {
    std::size_t begin, end; // the line without its ending
    std::size_t next;       // where the next line begins
};

Line lineAt(const std::string &text, std::size_t begin) {
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    if (end == text.size())
        return Line{begin, text.size(), text.size()};
    bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return Line{begin, end, end + (crlf ? 2 : 1)};
}

std::size_t firstLine(const std::string &text) {
    return startsWithMark(text) ? 3 : 0;
}

// The key part of a key line, or nothing for comments, blank lines and lines without a colon.
std::optional<Entry> parseLine(const std::string &text, const Line &line, int number) {
    std::size_t first = line.begin;
    while (first < line.end && isBlank(text[first]))
        ++first;
    if (first == line.end || isCommentMark(text[first]))
        return std::nullopt;
    // Searched within the line only: a file of lines without colons stays linear to read.
    const void *found = std::memchr(text.data() + first, ':', line.end - first);
    if (!found)
        return std::nullopt;
    std::size_t colon = std::size_t(static_cast<const char *>(found) - text.data());
    std::size_t valueBegin = colon + 1;
    while (valueBegin < line.end && isBlank(text[valueBegin]))
        ++valueBegin;
    std::size_t valueEnd = line.end;
    for (std::size_t i = valueBegin; i < line.end; ++i) {
        if (isCommentMark(text[i]) && isBlank(text[i - 1])) {
            valueEnd = i;
            break;
        }
    }
    while (valueEnd > valueBegin && isBlank(text[valueEnd - 1]))
        --valueEnd;
    return Entry{colon, valueBegin, valueEnd, number};
}

// Calls visit(entry, keyBegin, keyEnd) for each key line until it answers true.
template <typename Visit> void forEachEntry(const std::string &text, Visit visit) {
    int number = 1;
    for (std::size_t begin = firstLine(text); begin < text.size(); ++number) {
        Line line = lineAt(text, begin);
        if (auto entry = parseLine(text, line, number)) {
            std::size_t keyBegin = line.begin;
            while (isBlank(text[keyBegin]))
                ++keyBegin;
            std::size_t keyEnd = entry->colon;
            while (keyEnd > keyBegin && isBlank(text[keyEnd - 1]))
                --keyEnd;
            if (visit(*entry, keyBegin, keyEnd))
                return;
        }
        begin = line.next;
    }
}

// The ending of the file's last ended line, which a line added after it takes too.
std::string lastEnding(const std::string &text) {
    std::size_t end = text.find_last_of("\r\n");
    if (end == std::string::npos)
        return "\n";
    if (text[end] == '\r')
        return "\r";
    return end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace

std::string normalKey(const std::string &key) {
    std::string text = trimmed(key);
    if (!text.empty() && text.back() == ':')
        text.pop_back();
    return trimmed(text);
}

bool isStorableKey(const std::string &key) {
    std::string name = normalKey(key);
    return name.find_first_of("\r\n:") == std::string::npos &&
           (name.empty() || !isCommentMark(name[0])) && !startsWithMark(name);
}

std::optional<Entry> findEntry(const std::string &text, const std::string &key) {
    const std::string name = normalKey(key);
    std::optional<Entry> found;
    forEachEntry(text, [&](const Entry &entry, std::size_t begin, std::size_t end) {
        if (!sameIgnoringCase(text, begin, end, name))
            return false;
        found = entry;
        return true;
    });
    return found;
}

std::string valueOf(const std::string &text, const Entry &entry) {
    return text.substr(entry.valueBegin, entry.valueEnd - entry.valueBegin);
}

std::vector<std::string> keysOf(const std::string &text) {
    std::vector<std::string> keys;
    forEachEntry(text, [&](const Entry &, std::size_t begin, std::size_t end) {
        keys.push_back(text.substr(begin, end - begin));
        return false;
    });
    return keys;
}

std::vector<TextLine> contentLines(const std::string &text) {
    std::vector<TextLine> lines;
    int number = 1;
    for (std::size_t begin = firstLine(text); begin < text.size(); ++number) {
        Line line = lineAt(text, begin);
        std::string content = trimmed(text.substr(line.begin, line.end - line.begin));
        if (!content.empty() && !isCommentMark(content[0]))
            lines.push_back(TextLine{number, std::move(content)});
        begin = line.next;
    }
    return lines;
}

std::string storedValue(const std::string &value) {
    std::string text = lineValue(value);
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (isCommentMark(text[i]) && isBlank(text[i - 1])) {
            text.resize(i);
            break;
        }
    }
    return trimmed(text);
}

void setValue(std::string &text, const std::string &key, const std::string &value) {
    const std::string name = normalKey(key);
    std::string written = lineValue(value);
    // After a blank a leading mark would start a comment, so such a value follows the colon.
    bool marked = !written.empty() && isCommentMark(written[0]);
    if (auto entry = findEntry(text, name)) {
        std::size_t begin = marked ? entry->colon + 1 : entry->valueBegin;
        // An empty value sat right against its comment: keep a blank between them.
        if (!written.empty() && entry->valueEnd < text.size() &&
            isCommentMark(text[entry->valueEnd]))
            written += ' ';
        text.replace(begin, entry->valueEnd - begin, written);
        return;
    }
    std::string ending = lastEnding(text);
    if (text.size() > firstLine(text) && text.back() != '\n' && text.back() != '\r')
        text += ending;
    text += name + (marked || written.empty() ? ":" : ": ") + written + ending;
}

std::optional<int> readInt(const std::string &text) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool negative = i == 1 && text[0] == '-';
    if (i == text.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    long long number = negative ? -magnitude : magnitude;
    if (number > 2147483647LL)
        return std::nullopt;
    return int(number);
}

std::optional<bool> readBool(const std::string &text) {
    if (equalsIgnoringAsciiCase(text, "true"))
        return true;
    if (equalsIgnoringAsciiCase(text, "false"))
        return false;
    return std::nullopt;
}

} // namespace settings_text
