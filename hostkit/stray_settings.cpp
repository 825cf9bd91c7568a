// Each line that is not blank or a comment is split at its first colon, else at its first '=',
// else after its first word; the part before is the key as the user meant it. A line whose key
// the plug-in read, with a colon, is fine. Any other that carries the plug-in's prefix, or names
// one of its keys without the prefix, is reported (the first few of them: a file of such lines
// is one mistake made many times) with the key it most likely meant: the same
// name with a colon, the name with the prefix, or a key within two edits of it. A read key's
// second line is reported with the first, since the first line is the one read.
#include "hostkit/stray_settings.h"

#include "hostkit/ascii_case.h"
#include "hostkit/quoted.h"
#include "hostkit/settings_text.h"

#include <algorithm>
#include <map>

namespace hostkit {

namespace {

constexpr std::size_t MOST_REPORTED = 20;

std::string lowered(std::string text) {
    for (char &c : text)
        c = asciiLower(c);
    return text;
}

std::string trimmed(const std::string &text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

struct Split {
    std::string key;
    char separator; // ':', '=' or 0 for none
};

Split split(const std::string &line) {
    const std::size_t at = line.find_first_of(":=");
    if (at != std::string::npos)
        return {trimmed(line.substr(0, at)), line[at]};
    return {line.substr(0, line.find_first_of(" \t")), 0};
}

// Edits (insert, delete, replace) between two short names, stopping early past the limit.
std::size_t editDistance(const std::string &a, const std::string &b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string prefixOf(const std::string &key) {
    const std::size_t dot = key.find('.');
    return dot == std::string::npos ? std::string() : key.substr(0, dot + 1);
}

// The read key the user most likely meant, or empty.
std::string meant(const std::string &key, const std::set<std::string> &keysRead) {
    if (keysRead.count(key))
        return key;
    std::string best;
    std::size_t bestDistance = 3; // two edits at most
    for (const std::string &known : keysRead) {
        const std::string prefix = prefixOf(known);
        if (!prefix.empty() && prefix + key == known)
            return known;
        if (key.size() > known.size() + 2 || known.size() > key.size() + 2)
            continue; // more than two edits apart, and a long line costs nothing
        const std::size_t distance = editDistance(key, known);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = known;
        }
    }
    return best;
}

bool looksMeantForPlugin(const std::string &key, const std::set<std::string> &keysRead) {
    for (const std::string &known : keysRead) {
        const std::string prefix = prefixOf(known);
        if (!prefix.empty() &&
            (key.compare(0, prefix.size(), prefix) == 0 || prefix + key == known))
            return true;
    }
    return false;
}

} // namespace

std::vector<StrayLine> strayLines(const std::string &fileText,
                                  const std::set<std::string> &keysRead) {
    std::vector<StrayLine> stray;
    std::map<std::string, int> firstLines; // each read key's first line, which is the one read
    std::size_t more = 0;
    for (const settings_text::TextLine &line : settings_text::contentLines(fileText)) {
        const Split found = split(line.text);
        const std::string key = lowered(found.key);
        const bool readKey = found.separator == ':' && keysRead.count(key);
        int firstLine = 0;
        if (readKey) {
            const auto first = firstLines.emplace(key, line.line);
            if (first.second)
                continue;
            firstLine = first.first->second;
        } else if (key.empty() || !looksMeantForPlugin(key, keysRead)) {
            continue;
        }
        if (stray.size() == MOST_REPORTED) {
            ++more;
            continue;
        }
        std::string text = quoted(line.text) + " is not read: ";
        if (readKey) {
            text +=
                "line " + std::to_string(firstLine) + " sets " + key + ": too, and is the one read";
        } else {
            const std::string likely = meant(key, keysRead);
            text += found.separator != ':' ? "a key ends in a colon" : "no such key";
            if (!likely.empty() && (likely != key || found.separator != ':'))
                text += " (" + likely + ":?)";
        }
        stray.push_back(StrayLine{line.line, text});
    }
    if (more > 0)
        stray.push_back(StrayLine{0, std::to_string(more) + " more lines like these are not read"});
    return stray;
}

} // namespace hostkit
