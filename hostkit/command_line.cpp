// Parsing splits a line at blanks, except for broadcast, whose text is everything after the
// blank that follows the word, exactly as typed: broadcast texts are matched byte by byte.
#include "hostkit/command_line.h"

#include "hostkit/quoted.h"
#include "plugintables/broadcasts.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Turns one typed line into a Command and formats the help texts; the parser and the help
// functions all read the commandNames table. parseCommand cuts off the first word and looks it up
// there. A word in the table has its arguments checked according to its kind, while any other word
// is tried by parseShortcut against the plug-in's own broadcasts. Failures travel as an empty
// optional with the message in `error`. Nothing here runs a command. The order of the rows is the
// order of the help, so a new command needs a row here as well as its parsing.
struct CommandName {
    const char *name;
    CommandKind kind;
    Sending sending;     // whether another program may send it to a running shell
    const char *usage;   // for help
    const char *meaning; // for help, one line
};

// clang-format off
//  word           kind                      sending               usage                        meaning
const CommandName commandNames[] = {
    {"wait",        CommandKind::Wait,        Sending::VirtualTime, "wait MS",                   "let MS milliseconds pass, every timer due firing"},
    {"click",       CommandKind::Click,       Sending::Allowed,     "click [X Y]",               "left click in the window (its middle, or client point X Y)"},
    {"drag",        CommandKind::Drag,        Sending::Allowed,     "drag DX DY",                "drag the window by DX, DY pixels"},
    {"key",         CommandKind::Key,         Sending::Allowed,     "key alt+f4",                "press Alt+F4 on the window, as a user closing it would"},
    {"broadcast",   CommandKind::Broadcast,   Sending::Allowed,     "broadcast TEXT",            "send TEXT, as is, as a shell broadcast"},
    {"reconfigure", CommandKind::Reconfigure, Sending::Allowed,     "reconfigure",               "send the shell's reconfigure message"},
    {"snapshot",    CommandKind::Snapshot,    Sending::Allowed,     "snapshot FILE.png [SCALE]", "write the window as a PNG, each pixel SCALE by SCALE"},
    {"status",      CommandKind::Status,      Sending::Allowed,     "status",                    "print the status line"},
    {"window",      CommandKind::Window,      Sending::Allowed,     "window",                    "print the window's class, styles, registrations and hit test"},
    {"stop",        CommandKind::Stop,        Sending::Allowed,     "stop",                      "stop the plug-in, saving its settings"},
    {"start",       CommandKind::Start,       Sending::Allowed,     "start",                     "start the plug-in again, reading its settings"},
    {"info",        CommandKind::Info,        Sending::Allowed,     "info",                      "print the plug-in's six descriptive texts"},
    {"view",        CommandKind::View,        Sending::Refused,     "view [fit|N|plain|colour]", "fit the view, shrink it to 1:N, or change its look"},
    {"help",        CommandKind::Help,        Sending::Allowed,     "help",                      "list the commands"},
    {"quit",        CommandKind::Quit,        Sending::Allowed,     "quit",                      "stop the plug-in and exit"},
};
// clang-format on

bool isBlank(char c) {
    // Only a space or a tab ends the first word. A carriage return left on the line would become
    // part of that word, so lines must come without their ending.
    return c == ' ' || c == '\t';
}

// Runs of blanks yield no empty words, and there is no quoting, so an argument can never contain a
// blank.
std::vector<std::string> splitWords(const std::string &text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Accepts a whole decimal number from low to high, both included. `value` is written only on
// success, so a caller's default survives a refusal.
bool parseInteger(const std::string &text, long long low, long long high, long long &value) {
    if (text.empty())
        return false;
    // strtoll reports overflow only through errno and does not clear it on success, so a stale
    // error would otherwise refuse a good number.
    errno = 0;
    char *end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses trailing text: "12x" stops at the x. Text with no digits leaves `end`
    // at its first character and fails the same way.
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// The range is checked while the number is still a long long, so the cast to int cannot change it.
bool parseInt(const std::string &text, int &value) {
    long long parsed = 0;
    if (!parseInteger(text, INT_MIN, INT_MAX, parsed))
        return false;
    value = int(parsed);
    return true;
}

// Sets the message and gives the empty result in one expression, so that each refusal in the
// parsers is a single return.
std::optional<Command> fail(std::string &error, const std::string &message) {
    error = message;
    return std::nullopt;
}

std::optional<Command> parseView(Command &command, const std::vector<std::string> &args,
                                 std::string &error) {
    // A bare "view" is valid: with viewShrink and viewStyle both false it changes nothing.
    if (args.empty())
        return command;
    // Stays 0 for "fit", because the test for that word comes first and parseInteger is then not
    // called. As parseInteger accepts nothing below 1, a scale of 0 can only mean fit: "view fit"
    // gives 0, "view 8" gives 8, and "view 0" is refused.
    long long shrink = 0;
    const std::string usage = "view: takes one of fit, a shrink 1 to " +
                              std::to_string(MAX_VIEW_SHRINK) + ", plain, colour";
    if (args.size() > 1)
        return fail(error, usage);
    if (args[0] == "plain" || args[0] == "colour" || args[0] == "color") {
        command.viewStyle = true;
        command.plain = args[0] == "plain";
    } else if (args[0] == "fit" || parseInteger(args[0], 1, MAX_VIEW_SHRINK, shrink)) {
        command.viewShrink = true;
        command.scale = int(shrink);
    } else {
        return fail(error, usage);
    }
    return command;
}

// The plug-in's own broadcast whose name, without its prefix, is the word; null if none.
const BroadcastCommand *shortcutFor(const std::string &word) {
    // sizeof counts the terminating NUL of the prefix, hence the 1 taken off. This holds for a
    // literal or an array, not for a pointer.
    const std::size_t prefix = sizeof PLUGIN_BROADCAST_PREFIX - 1;
    for (const BroadcastCommand &command : broadcastCommands) {
        const std::string text = command.text;
        // The prefix test must come first: a text shorter than the prefix fails it, and substr,
        // which throws when its start lies past the end, is then not reached.
        if (text.compare(0, prefix, PLUGIN_BROADCAST_PREFIX) == 0 && text.substr(prefix) == word)
            return &command;
    }
    return nullptr;
}

// A broadcast typed without "broadcast @Verdantile.": the rest of the line is its argument,
// exactly as typed, for a command that takes one.
std::optional<Command> parseShortcut(const std::string &word, const std::string &rest,
                                     std::string &error) {
    const BroadcastCommand *shortcut = shortcutFor(word);
    if (!shortcut)
        return fail(error, "unknown command " + hostkit::quoted(word, 40));
    // Blanks alone count as no argument, but they are not trimmed from `rest`. With two blanks
    // after the word, `rest` keeps the second, and it goes into the text after the joining space.
    const bool given = rest.find_first_not_of(" \t") != std::string::npos;
    if (!shortcut->argument && given)
        return fail(error, word + ": takes no arguments");
    if (shortcut->argument && !given)
        return fail(error, word + ": needs " + shortcut->argument);
    Command command;
    command.kind = CommandKind::Broadcast;
    command.text = shortcut->text;
    if (shortcut->argument)
        command.text += " " + rest;
    return command;
}

} // namespace

// A blank line or one starting with # succeeds with kind Nothing, so an empty result always means
// an error to print. Words are matched with their case, and a table word wins over a shortcut of
// the same name.
std::optional<Command> parseCommand(const std::string &line, std::string &error) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    std::size_t wordEnd = start;
    while (wordEnd < line.size() && !isBlank(line[wordEnd]))
        ++wordEnd;
    const std::string word = line.substr(start, wordEnd - start);
    Command command;
    if (word.empty() || word[0] == '#')
        return command;

    const CommandName *found = nullptr;
    for (const CommandName &entry : commandNames) {
        if (word == entry.name)
            found = &entry;
    }
    if (!found)
        return parseShortcut(word, wordEnd < line.size() ? line.substr(wordEnd + 1) : "", error);
    command.kind = found->kind;

    // Taken before the line is split, since splitting would lose the blanks: "broadcast  a b" with
    // two blanks after the word gives the text " a b". The word alone gives an empty text.
    if (command.kind == CommandKind::Broadcast) {
        command.text = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string();
        return command;
    }
    // wordEnd is at most the line's length, where substr still gives an empty string, so a command
    // without arguments needs no test.
    const std::vector<std::string> args = splitWords(line.substr(wordEnd));
    switch (command.kind) {
    case CommandKind::Wait: {
        long long ms = 0;
        // The lower bound of 0 keeps a negative number from turning into a huge unsigned wait in
        // the cast below.
        if (args.size() != 1 || !parseInteger(args[0], 0, LLONG_MAX, ms))
            return fail(error, "wait: needs one number of milliseconds, 0 or more");
        command.milliseconds = std::uint64_t(ms);
        return command;
    }
    case CommandKind::Click:
        if (args.empty())
            return command;
        // x may already be set when y is refused; that does no harm, as the half-filled command is
        // dropped with the error.
        if (args.size() != 2 || !parseInt(args[0], command.x) || !parseInt(args[1], command.y))
            return fail(error, "click: takes no arguments, or a client point X Y");
        command.at = true;
        return command;
    case CommandKind::Drag:
        if (args.size() != 2 || !parseInt(args[0], command.x) || !parseInt(args[1], command.y))
            return fail(error, "drag: needs a move DX DY in pixels");
        return command;
    case CommandKind::Key:
        // One combination so far: the close request a user makes from the keyboard.
        if (args.size() != 1 || args[0] != "alt+f4")
            return fail(error, "key: takes alt+f4");
        command.text = args[0];
        return command;
    case CommandKind::Snapshot: {
        long long scale = 1;
        // With a file alone the scale stays 1. A file name with a blank is refused: in "snapshot a
        // b.png" the second word is read as the scale.
        if (args.empty() || args.size() > 2 ||
            (args.size() == 2 && !parseInteger(args[1], 1, MAX_SNAPSHOT_SCALE, scale)))
            return fail(error, "snapshot: needs FILE.png and an optional scale, 1 to " +
                                   std::to_string(MAX_SNAPSHOT_SCALE));
        command.text = args[0];
        command.scale = int(scale);
        return command;
    }
    case CommandKind::View: return parseView(command, args, error);
    // Every kind without a case above takes no arguments. A new command that takes some needs its
    // own case, or they are refused here.
    default:
        if (!args.empty())
            return fail(error, word + ": takes no arguments");
        return command;
    }
}

std::vector<std::string> commandWords() {
    std::vector<std::string> words;
    for (const CommandName &entry : commandNames)
        words.push_back(entry.name);
    return words;
}

// A shortcut has the kind Broadcast, so it follows that row's rule.
Sending sendingOf(CommandKind kind) {
    for (const CommandName &entry : commandNames)
        if (entry.kind == kind)
            return entry.sending;
    return Sending::Allowed; // a blank line or a comment: nothing to refuse
}

std::vector<std::string> helpLines() {
    std::vector<std::string> lines;
    for (const CommandName &entry : commandNames) {
        char line[160];
        // snprintf cuts a line at 159 characters rather than writing past the buffer.
        std::snprintf(line, sizeof line, "%-27s %s", entry.usage, entry.meaning);
        lines.push_back(line);
    }
    lines.push_back("the plug-in's broadcasts, for broadcast TEXT; its own also typed alone:");
    const std::size_t prefix = sizeof PLUGIN_BROADCAST_PREFIX - 1;
    for (const BroadcastCommand &command : broadcastCommands) {
        std::string usage = command.text;
        if (command.argument)
            usage += std::string(" ") + command.argument;
        // The argument is already appended, so the shortcut is shown with it.
        const bool own = usage.compare(0, prefix, PLUGIN_BROADCAST_PREFIX) == 0;
        const std::string shortcut = own ? "shortcut: " + usage.substr(prefix) : "";
        char line[160];
        // Two blanks and 25 columns make the same 27 as in the commands above, so the second
        // column lines up in both lists.
        std::snprintf(line, sizeof line, "  %-25s %s", usage.c_str(), shortcut.c_str());
        std::string text = line;
        // Without a shortcut the padding would leave blanks at the end of the line.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        lines.push_back(text);
    }
    return lines;
}

// Each item carries its comma, so the comma counts towards the width. An item is never split: one
// too wide for `width` gets a line to itself.
std::string commandSummary(std::size_t width) {
    const std::string lead = "commands: ", indent(lead.size(), ' ');
    std::string text, line = lead;
    for (std::size_t i = 0; i < std::size(commandNames); ++i) {
        const std::string item =
            commandNames[i].usage + std::string(i + 1 < std::size(commandNames) ? "," : "");
        // The indent is as long as the lead, so a line longer than the lead already holds an item.
        // After "wait MS," the line has 18 characters; "click [X Y]," adds a blank and 12 more, 31
        // in all, so it stays at width 31 and wraps at 30.
        if (line.size() > lead.size() && line.size() + 1 + item.size() > width) {
            text += line + "\n";
            line = indent;
        }
        line += (line.size() > lead.size() ? " " : "") + item;
    }
    return text + line + "\n";
}
