// Output split at its line ends, and the lines that begin a certain way.
#include "text_lines.h"

#include <sstream>

std::vector<std::string> splitLines(const std::string &text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    // A line end closes a line and opens none: "a\n\nb\n" gives "a", "" and "b". A last line
    // without an end still counts.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> linesStartingWith(const std::string &text, const std::string &prefix) {
    std::vector<std::string> found;
    for (const std::string &line : splitLines(text)) {
        // Searching back from position 0 can match only at the start of the line.
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

std::string settingValue(const std::string &settings, const std::string &key) {
    std::istringstream lines(settings);
    for (std::string line; std::getline(lines, line);) {
        // The first matching line wins. The key needs its colon, or it would also match longer
        // keys that begin with it.
        if (line.compare(0, key.size(), key) == 0) {
            // A key with nothing but blanks after it gives an empty string, distinct from
            // "(missing)".
            std::size_t value = line.find_first_not_of(' ', key.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return "(missing)";
}
