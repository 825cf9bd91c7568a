// Lines split at blanks, except for broadcast, whose text is everything after the blank that
// follows the word, exactly as typed: broadcast texts are matched byte by byte.
#include "commands.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

struct CommandName {
    const char *name;
    CommandKind kind;
};

//  word           kind
const CommandName COMMAND_NAMES[] = {
    {"wait", CommandKind::Wait},
    {"click", CommandKind::Click},
    {"drag", CommandKind::Drag},
    {"broadcast", CommandKind::Broadcast},
    {"reconfigure", CommandKind::Reconfigure},
    {"snapshot", CommandKind::Snapshot},
    {"status", CommandKind::Status},
    {"window", CommandKind::Window},
    {"stop", CommandKind::Stop},
    {"start", CommandKind::Start},
    {"info", CommandKind::Info},
    {"quit", CommandKind::Quit},
};

// A carriage return is not blank here, though the stream extraction in splitWords does split at
// it.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// There is no quoting, so a file name with a space becomes two arguments: "snapshot my pic.png"
// fails because "pic.png" is read as the scale.
std::vector<std::string> splitWords(const std::string &text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Accepts a decimal number between low and high, both included, and leaves value untouched on
// failure.
bool parseInteger(const std::string &text, long long low, long long high, long long &value) {
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // reject a good number.
    errno = 0;
    char *end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses trailing characters ("12x" stops at the x) and text with no digits,
    // where end stays at the first character.
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool parseInt(const std::string &text, int &value) {
    long long parsed = 0;
    if (!parseInteger(text, INT_MIN, INT_MAX, parsed))
        return false;
    // The bounds passed above make this narrowing lossless.
    value = int(parsed);
    return true;
}

// Lets a caller set the message and return the empty result in one statement.
std::optional<Command> fail(std::string &error, const std::string &message) {
    error = message;
    return std::nullopt;
}

} // namespace

// An empty result means failure with error set; on success error is not touched. Words are matched
// with case.
std::optional<Command> parseCommand(const std::string &line, std::string &error) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    std::size_t wordEnd = start;
    while (wordEnd < line.size() && !isBlank(line[wordEnd]))
        ++wordEnd;
    const std::string word = line.substr(start, wordEnd - start);
    Command command;
    // Blank lines and # lines succeed with a default Command, so they are not reported as unknown.
    if (word.empty() || word[0] == '#')
        return command;

    const CommandName *found = nullptr;
    for (const CommandName &entry : COMMAND_NAMES) {
        if (word == entry.name)
            found = &entry;
    }
    if (!found)
        return fail(error, "unknown command \"" + word + "\"");
    command.kind = found->kind;

    if (command.kind == CommandKind::Broadcast) {
        // Just one blank is dropped: for "broadcast  a", with two blanks, wordEnd is 9 and the
        // text is " a". The bare word gives an empty text.
        command.text = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string();
        return command;
    }
    // wordEnd may equal the line's length; substr then gives an empty string and args is empty.
    const std::vector<std::string> args = splitWords(line.substr(wordEnd));
    switch (command.kind) {
    case CommandKind::Wait: {
        long long ms = 0;
        if (args.size() != 1 || !parseInteger(args[0], 0, LLONG_MAX, ms))
            return fail(error, "wait: needs one number of milliseconds, 0 or more");
        // The lower bound of 0 keeps a negative number from turning into a huge unsigned wait.
        command.milliseconds = std::uint64_t(ms);
        return command;
    }
    case CommandKind::Click:
        if (args.empty())
            return command;
        if (args.size() != 2 || !parseInt(args[0], command.x) || !parseInt(args[1], command.y))
            return fail(error, "click: takes no arguments, or a client point X Y");
        // Marks x and y as given; without it screenPoint takes the window's centre.
        command.at = true;
        return command;
    case CommandKind::Drag:
        if (args.size() != 2 || !parseInt(args[0], command.x) || !parseInt(args[1], command.y))
            return fail(error, "drag: needs a move DX DY in pixels");
        return command;
    case CommandKind::Snapshot: {
        long long scale = 1;
        // The count is tested first, so args[1] is read only when present; with one argument scale
        // stays 1.
        if (args.empty() || args.size() > 2 ||
            (args.size() == 2 && !parseInteger(args[1], 1, MAX_SNAPSHOT_SCALE, scale)))
            return fail(error, "snapshot: needs FILE.png and an optional scale, 1 to " +
                                   std::to_string(MAX_SNAPSHOT_SCALE));
        command.text = args[0];
        command.scale = int(scale);
        return command;
    }
    default:
        if (!args.empty())
            return fail(error, word + ": takes no arguments");
        return command;
    }
}
