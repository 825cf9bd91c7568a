// Keys are the ones other interactive tools use: arrows, Home/End, Delete, Backspace and the
// Emacs control keys (Ctrl-A/E/B/F/D/U/K/W/P/N/L). Escape sequences arrive a byte at a time,
// so a partial one is kept until its final byte, or until the reader says no more came in a
// short while: then it was an Esc of its own, which does nothing. The cursor moves by characters of
// UTF-8, not by bytes, so a typed accent is never split.
#include "line_editor.h"

#include "hostkit/quoted.h"

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t previousCharacter(const std::string &line, std::size_t at) {
    while (at > 0 && isContinuation(static_cast<unsigned char>(line[--at]))) {
    }
    return at;
}

std::size_t nextCharacter(const std::string &line, std::size_t at) {
    if (at >= line.size())
        return line.size();
    ++at;
    while (at < line.size() && isContinuation(static_cast<unsigned char>(line[at])))
        ++at;
    return at;
}

KeyResult moveTo(LineEditor &editor, std::size_t at) {
    if (at == editor.cursor)
        return KeyResult::Nothing;
    editor.cursor = at;
    return KeyResult::Edited;
}

KeyResult erase(LineEditor &editor, std::size_t from, std::size_t to) {
    if (from >= to)
        return KeyResult::Nothing;
    editor.line.erase(from, to - from);
    editor.cursor = from;
    return KeyResult::Edited;
}

KeyResult eraseWordBefore(LineEditor &editor) {
    std::size_t from = editor.cursor;
    while (from > 0 && isBlank(editor.line[from - 1]))
        --from;
    while (from > 0 && !isBlank(editor.line[from - 1]))
        --from;
    return erase(editor, from, editor.cursor);
}

// Up (-1) and down (+1) through the history; the draft sits past its newest line.
KeyResult browse(LineEditor &editor, int direction) {
    if (direction < 0 && editor.browsing == 0)
        return KeyResult::Nothing;
    if (direction > 0 && editor.browsing >= editor.history.size())
        return KeyResult::Nothing;
    if (editor.browsing == editor.history.size())
        editor.draft = editor.line;
    editor.browsing = direction < 0 ? editor.browsing - 1 : editor.browsing + 1;
    editor.line =
        editor.browsing < editor.history.size() ? editor.history[editor.browsing] : editor.draft;
    editor.cursor = editor.line.size();
    return KeyResult::Edited;
}

KeyResult submit(LineEditor &editor, std::string &submitted) {
    if (editor.discarding) {
        editor.discarding = false;
        return KeyResult::Edited;
    }
    submitted = editor.line;
    bool blank = submitted.find_first_not_of(" \t") == std::string::npos;
    if (!blank && (editor.history.empty() || editor.history.back() != submitted)) {
        if (editor.history.size() == MAX_HISTORY_LINES)
            editor.history.erase(editor.history.begin());
        editor.history.push_back(submitted);
    }
    editor.browsing = editor.history.size();
    editor.draft.clear();
    editor.line.clear();
    editor.cursor = 0;
    return KeyResult::Submitted;
}

KeyResult insert(LineEditor &editor, unsigned char byte) {
    if (editor.discarding)
        return KeyResult::Nothing;
    if (editor.line.size() >= MAX_LINE_BYTES) {
        editor.line.clear();
        editor.cursor = 0;
        editor.discarding = true;
        return KeyResult::TooLong;
    }
    editor.line.insert(editor.cursor, 1, char(byte));
    ++editor.cursor;
    return KeyResult::Edited;
}

// The final byte of an escape sequence and the number before it (ESC [ 3 ~ is Delete).
KeyResult escapeKey(LineEditor &editor, char final, int number) {
    switch (final) {
    case 'A': return browse(editor, -1);
    case 'B': return browse(editor, +1);
    case 'C': return moveTo(editor, nextCharacter(editor.line, editor.cursor));
    case 'D': return moveTo(editor, previousCharacter(editor.line, editor.cursor));
    case 'H': return moveTo(editor, 0);
    case 'F': return moveTo(editor, editor.line.size());
    case '~': break;
    default: return KeyResult::Nothing;
    }
    switch (number) {
    case 1:
    case 7: return moveTo(editor, 0);
    case 4:
    case 8: return moveTo(editor, editor.line.size());
    case 3: return erase(editor, editor.cursor, nextCharacter(editor.line, editor.cursor));
    default: return KeyResult::Nothing;
    }
}

KeyResult pressPlainKey(LineEditor &editor, unsigned char byte, std::string &submitted);

// ESC, then [ or O, then parameters, then a final byte from @ to ~. A control key cannot be
// part of one: what came before it was keys of their own (a lone Esc does nothing), and the
// control key counts as typed.
KeyResult continueEscape(LineEditor &editor, unsigned char byte, std::string &submitted) {
    if (byte < 0x20 || byte == 0x7F) {
        editor.escape.clear();
        return pressPlainKey(editor, byte, submitted);
    }
    editor.escape += char(byte);
    const std::string &sequence = editor.escape;
    if (sequence.size() == 2) {
        if (byte == '[' || byte == 'O')
            return KeyResult::Nothing;
        editor.escape.clear(); // Alt and a key: not one of ours
        return KeyResult::Nothing;
    }
    if (byte < 0x40 || byte > 0x7E) {
        if (sequence.size() > 16)
            editor.escape.clear();
        return KeyResult::Nothing;
    }
    int number = 0;
    for (std::size_t i = 2; i + 1 < sequence.size() && sequence[i] >= '0' && sequence[i] <= '9';
         ++i)
        number = number * 10 + (sequence[i] - '0');
    editor.escape.clear();
    return escapeKey(editor, char(byte), number);
}

KeyResult pressPlainKey(LineEditor &editor, unsigned char byte, std::string &submitted) {
    const std::size_t end = editor.line.size();
    switch (byte) {
    case 0x1B: editor.escape = "\x1b"; return KeyResult::Nothing;
    case '\r':
    case '\n': return submit(editor, submitted);
    case 0x01: return moveTo(editor, 0);                                             // Ctrl-A
    case 0x05: return moveTo(editor, end);                                           // Ctrl-E
    case 0x02: return moveTo(editor, previousCharacter(editor.line, editor.cursor)); // Ctrl-B
    case 0x06: return moveTo(editor, nextCharacter(editor.line, editor.cursor));     // Ctrl-F
    case 0x10: return browse(editor, -1);                                            // Ctrl-P
    case 0x0E: return browse(editor, +1);                                            // Ctrl-N
    case 0x15: return erase(editor, 0, editor.cursor);                               // Ctrl-U
    case 0x0B: return erase(editor, editor.cursor, end);                             // Ctrl-K
    case 0x17: return eraseWordBefore(editor);                                       // Ctrl-W
    case 0x0C: return KeyResult::Redraw;                                             // Ctrl-L
    case 0x7F:
    case 0x08: return erase(editor, previousCharacter(editor.line, editor.cursor), editor.cursor);
    case 0x04: // Ctrl-D: end of input on an empty line, as in a shell; else Delete
        if (end == 0 && !editor.discarding)
            return KeyResult::EndOfInput;
        return erase(editor, editor.cursor, nextCharacter(editor.line, editor.cursor));
    default: break;
    }
    if (byte < 0x20)
        return KeyResult::Nothing; // other control keys do nothing here
    return insert(editor, byte);
}

} // namespace

KeyResult pressKey(LineEditor &editor, unsigned char byte, std::string &submitted) {
    if (!editor.escape.empty())
        return continueEscape(editor, byte, submitted);
    return pressPlainKey(editor, byte, submitted);
}

bool escapePending(const LineEditor &editor) {
    return !editor.escape.empty();
}

void escapeTimedOut(LineEditor &editor) {
    editor.escape.clear();
}

PromptLine promptLine(const LineEditor &editor, int columns) {
    const std::string &line = editor.line;
    // The last column stays free: a character there would wrap the cursor to the next line.
    const int room = columns > 4 ? columns - 3 : columns > 0 ? 1 : -1;
    // The columns a character takes as shown: a C1 control or a broken byte is spelled out by
    // the kit's quoting, so nothing typed or pasted can drive the terminal.
    const auto width = [&line](std::size_t from, std::size_t to) {
        int columns = 0;
        for (char c : hostkit::spelledOut(line.substr(from, to - from)))
            columns += !isContinuation(static_cast<unsigned char>(c));
        return columns;
    };
    // Walks only the characters near the cursor, so a long line costs no more to draw.
    std::size_t first = editor.cursor;
    int before = 0;
    while (first > 0) {
        const std::size_t previous = previousCharacter(line, first);
        const int columns = width(previous, first);
        if (room >= 0 && before + columns > room - 1)
            break;
        first = previous;
        before += columns;
    }
    std::size_t last = editor.cursor;
    for (int shown = before; last < line.size();) {
        const std::size_t next = nextCharacter(line, last);
        const int columns = width(last, next);
        if (room >= 0 && shown + columns > room)
            break;
        last = next;
        shown += columns;
    }
    PromptLine prompt;
    prompt.text = first > 0 ? "< " : "> ";
    prompt.text += hostkit::spelledOut(line.substr(first, last - first));
    prompt.cursorColumn = 2 + before;
    return prompt;
}
