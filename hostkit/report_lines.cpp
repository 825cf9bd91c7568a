// Formatting only: each shell gathers the facts (the stand-in's tables or the real window
// system's answers) and both print the same words in the same order.
#include "hostkit/report_lines.h"

#include "plugintables/broadcasts.h"

#include <cstdio>

namespace hostkit {

namespace {

// infoLine picks a label by position, field 1 being "name" and field 6 "email", so reordering
// these would mislabel the answers.
const char *const INFO_LABELS[INFO_FIELDS] = {"name", "version", "author", "date", "link", "email"};

// Whole seconds and the remainder are printed as integers, so no rounding creeps in, and the
// remainder is padded to three digits: 1050 ms gives "1.050 s", not "1.50 s".
std::string seconds(std::uint64_t ms) {
    char text[48];
    std::snprintf(text, sizeof text, "%llu.%03llu s", static_cast<unsigned long long>(ms / 1000),
                  static_cast<unsigned long long>(ms % 1000));
    return text;
}

} // namespace

std::string statusLine(const StatusFacts &facts) {
    std::string line =
        "time " + seconds(facts.elapsedMs) + ", ticks " + std::to_string(facts.ticks);
    // Dropped time stays in the line once there is some, so a moment of falling behind shows
    // even after the ticks have caught up.
    if (facts.coalescedMs > 0)
        line += std::string(", ") + (facts.behind ? "behind" : "was behind") +
                ": ticks coalesced, " + seconds(facts.coalescedMs) + " dropped";
    // A stopped shell ends its line here, so position, step period and pause are left out.
    if (!facts.running)
        return line + ", stopped";
    const Rect &r = facts.rect;
    // The bottom flag is tested before topmost, so a window with both set reads "on the desktop".
    line += ", at " + std::to_string(r.left) + "," + std::to_string(r.top) + " size " +
            std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + ", " +
            (facts.visible ? "shown" : "hidden") + ", " +
            (facts.bottom    ? "on the desktop"
             : facts.topmost ? "topmost"
                             : "not topmost");
    // This tests whether a period is present, not its size, so a present period of 0 is still
    // printed.
    if (facts.periodMs)
        line += ", step every " + std::to_string(*facts.periodMs) + " ms";
    return facts.paused ? line + ", paused" : line;
}

// Packs whole comma-separated fields greedily into rows of at most width characters; a width below
// 1 means no limit. With width 20, "time 1.000 s, ticks 5, paused" becomes "time 1.000 s," and
// "ticks 5, paused", since 13 + 1 + 8 is over 20.
std::vector<std::string> fitToWidth(const std::string &line, int width) {
    if (width < 1 || int(line.size()) <= width)
        return {line};
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t begin = 0; begin < line.size();) {
        std::size_t end = line.find(", ", begin);
        end = end == std::string::npos ? line.size() : end + 1; // the comma stays with its field
        std::string field = line.substr(begin, end - begin);
        // The blank after the comma is skipped here and put back only when two fields share a row,
        // so no row starts with it.
        begin = end < line.size() && line[end] == ' ' ? end + 1 : end;
        if (!current.empty() && int(current.size() + 1 + field.size()) > width) {
            lines.push_back(current);
            current.clear();
        }
        current += (current.empty() ? "" : " ") + field;
        // Only a field alone on its row can be too long here, because the check above has already
        // moved it off a shared row. Its excess is dropped, not wrapped.
        if (int(current.size()) > width) {
            current.resize(std::size_t(width));
            while (!current.empty() && current.back() == ' ')
                current.pop_back();
        }
    }
    lines.push_back(current);
    return lines;
}

// The first row that matches, as the plug-in matches them, says what the broadcast does.
bool pausedAfter(bool paused, const std::string &broadcast) {
    for (const BroadcastCommand &command : broadcastCommands) {
        const std::string text = command.text;
        // A command with an argument must be followed by a space, so its bare text does not match;
        // one without must match exactly.
        const bool matches = command.argument
                                 ? broadcast.compare(0, text.size() + 1, text + " ") == 0
                                 : broadcast == text;
        if (!matches)
            continue;
        if (command.pausing == BroadcastPausing::Keeps)
            return paused;
        return command.pausing == BroadcastPausing::Pauses;
    }
    return paused;
}

std::vector<std::int32_t> hitTestPoints(const Rect &rect) {
    const long long width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Right and bottom are exclusive, so the last pixel inside is at width - 1, height - 1.
    const long long points[][2] = {{0, 0},          {width - 1, 0},
                                   {0, height - 1}, {width - 1, height - 1},
                                   {2, 2},          {width / 2, height / 2}};
    // Each coordinate is a 16-bit word of the parameter, as MAKELPARAM packs it.
    auto word = [](long long v) { return std::uint32_t(std::uint16_t(std::uint64_t(v))); };
    std::vector<std::int32_t> packed;
    // x goes in the low word and y in the high one, negatives keeping their low 16 bits: the point
    // -10,20 packs to 0x0014FFF6.
    for (const auto &point : points)
        packed.push_back(
            std::int32_t(word(rect.left + point[0]) | word(rect.top + point[1]) << 16));
    return packed;
}

std::string windowLine(const WindowFacts &facts, const std::vector<long long> &hits) {
    char line[160];
    std::snprintf(line, sizeof line, "window class %s, style 0x%08X, exstyle 0x%08X, %s, messages",
                  facts.className.c_str(), unsigned(facts.style), unsigned(facts.exStyle),
                  facts.sticky ? "sticky" : "not sticky");
    std::string text = line;
    for (unsigned message : facts.messages)
        text += " " + std::to_string(message);
    text += ", hit";
    for (long long hit : hits)
        text += " " + std::to_string(hit);
    return text;
}

// Fields count from 1; a number outside the range is labelled "field", and a null text prints as
// empty.
std::string infoLine(int field, const char *text) {
    const char *label = field >= 1 && field <= INFO_FIELDS ? INFO_LABELS[field - 1] : "field";
    return std::string(label) + ": " + (text ? text : "");
}

} // namespace hostkit
