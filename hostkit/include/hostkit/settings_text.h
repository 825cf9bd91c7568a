// The settings file's text as people write it: "key: value" lines, comments, a byte-order mark
// and any mix of line endings. Pure functions over the file's bytes, with no file system calls,
// so any shell that keeps such a file can share them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace settings_text {

// A line that holds a key, as offsets into the file's text.
struct Entry {
    std::size_t colon;
    std::size_t valueBegin, valueEnd; // without surrounding blanks or a trailing comment
    int line;                         // counted from 1
};

// The key as lines carry it: without its colon and without surrounding blanks.
std::string normalKey(const std::string &key);
// A key a line can hold and be found by again: no line break, no colon, not a comment.
bool isStorableKey(const std::string &key);

// The first line whose key equals the given one (as normalKey makes it), ignoring ASCII case.
std::optional<Entry> findEntry(const std::string &text, const std::string &key);
std::string valueOf(const std::string &text, const Entry &entry);
// The keys of every key line, in file order, duplicates included.
std::vector<std::string> keysOf(const std::string &text);

// Every line that is neither blank nor a comment, without its ending and surrounding blanks.
struct TextLine {
    int line; // counted from 1
    std::string text;
};
std::vector<TextLine> contentLines(const std::string &text);

// What a written value reads back as: line breaks become blanks, blanks at either end go, and
// a blank followed by '#' or '!' starts a comment.
std::string storedValue(const std::string &value);

// Gives the key's first line the value, keeping the rest of that line (the user's spacing and
// comment) and every other byte; a missing key gets a line of its own at the end, ended like
// the line before it. Values are written with line breaks turned into blanks.
void setValue(std::string &text, const std::string &key, const std::string &value);

// Decimal, an optional sign, within a signed 32-bit integer: nothing else is a number.
std::optional<int> readInt(const std::string &value);
// "true" or "false" in any letter case.
std::optional<bool> readBool(const std::string &value);

} // namespace settings_text
