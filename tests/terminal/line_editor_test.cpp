// The line editor key by key: each row types keys into a fresh editor and states the line and
// the cursor after them; history, the length limit and the prompt's sideways scroll follow.
#include "line_editor.h"

#include <gtest/gtest.h>

namespace {

struct Typed {
    // The result of the final key alone; results of earlier keys are overwritten.
    KeyResult last = KeyResult::Nothing;
    std::vector<std::string> submitted;
};

Typed typeKeys(LineEditor &editor, const std::string &keys) {
    Typed typed;
    for (char c : keys) {
        std::string line;
        // Keys go in one byte at a time, so an escape sequence or a UTF-8 character spans several
        // calls. The cast keeps bytes from 0x80 up from turning negative where char is signed.
        typed.last = pressKey(editor, static_cast<unsigned char>(c), line);
        if (typed.last == KeyResult::Submitted)
            typed.submitted.push_back(line);
    }
    return typed;
}

// The rows with broken sequences show what an Esc leaves behind. In "ab\x1b[\x02x" the Ctrl-B
// drops the unfinished sequence and still moves left, so x lands between a and b. In
// "ab\x1b\x1b[Dx" the second Esc begins a sequence anew, and its left arrow works. Ctrl-U clears
// only what is before the cursor: two steps back in "abc def" leave "ef".
TEST(LineEditorTest, KeysEditTheLine) {
    struct Case {
        const char *name;
        const char *keys;
        const char *line;
        std::size_t cursor;
    };
    // clang-format off
    //  name                      keys                          line          cursor
    const Case cases[] = {
        {"typing",                "abc",                        "abc",        3},
        {"left and insert",       "ac\x1b[Db",                  "abc",        2},
        {"right at the end",      "ab\x1b[C",                   "ab",         2},
        {"home, end",             "abc\x1b[Hx\x1b[Fy",          "xabcy",      5},
        {"home, end as ~ keys",   "abc\x1b[1~x\x1b[4~y",        "xabcy",      5},
        {"home, end, SS3 form",   "abc\x1bOHx\x1bOFy",          "xabcy",      5},
        {"Ctrl-A, Ctrl-E",        "abc\x01x\x05y",              "xabcy",      5},
        {"Ctrl-B, Ctrl-F",        "abc\x02\x02\x06x",           "abxc",       3},
        {"backspace",             "abc\x7f",                    "ab",         2},
        {"Ctrl-H",                "abc\x08",                    "ab",         2},
        {"backspace at start",    "abc\x01\x7f",                "abc",        0},
        {"delete",                "abc\x01\x1b[3~",             "bc",         0},
        {"Ctrl-D deletes",        "abc\x01\x04",                "bc",         0},
        {"Ctrl-U",                "abc def\x02\x02\x15",        "ef",         0},
        {"Ctrl-K",                "abc def\x01\x06\x0b",        "a",          1},
        {"Ctrl-W word",           "wait 1  \x17",               "wait ",      5},
        {"Ctrl-W twice",          "wait 1\x17\x17",             "",           0},
        {"UTF-8 moves whole",     "\xc3\xa9t\x1b[D\x1b[Dx",     "x\xc3\xa9t", 1},
        {"UTF-8 backspace",       "a\xc3\xa9\x7f",              "a",          1},
        {"UTF-8 delete",          "\xc3\xa9\x01\x1b[3~",        "",           0},
        {"unknown escape",        "a\x1b[15~b",                 "ab",         2},
        {"Alt and a key",         "a\x1bxb",                    "ab",         2},
        {"Esc, then a control",   "ab\x1b\x7f",                 "a",          1},
        {"control cuts sequence", "ab\x1b[\x02x",                "axb",        2},
        {"Esc, Esc, a sequence",  "ab\x1b\x1b[Dx",               "axb",        2},
        {"other controls",        "a\tb\x07",                   "ab",         2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each row, so no line, cursor or half-read sequence carries over.
        LineEditor editor;
        typeKeys(editor, c.keys);
        EXPECT_EQ(editor.line, c.line);
        EXPECT_EQ(editor.cursor, c.cursor);
    }
}

TEST(LineEditorTest, EnterSubmitsAndUpDownBrowseTheHistory) {
    LineEditor editor;
    // Both \r and \n submit. Blank lines are submitted but not stored, so the second "two" still
    // follows the first in the history and is dropped as a repeat. "thr" stays unsubmitted as the
    // draft.
    Typed typed = typeKeys(editor, "one\rtwo\n\r  \rtwo\rthr");
    EXPECT_EQ(typed.submitted, (std::vector<std::string>{"one", "two", "", "  ", "two"}));
    EXPECT_EQ(editor.history, (std::vector<std::string>{"one", "two"})) << "no blanks, no repeats";
    typeKeys(editor, "\x1b[A");
    EXPECT_EQ(editor.line, "two");
    // The first of these reaches "one"; the other two find nothing older and leave it there.
    typeKeys(editor, "\x1b[A\x1b[A\x1b[A"); // stops at the oldest
    EXPECT_EQ(editor.line, "one");
    EXPECT_EQ(editor.cursor, 3u);
    // Ctrl-N goes from "one" to "two", and the down arrow from there to the draft kept since
    // browsing began.
    typeKeys(editor, "\x0e\x1b[B"); // Ctrl-N, down: back to the draft
    EXPECT_EQ(editor.line, "thr");
    EXPECT_EQ(typeKeys(editor, "\x1b[B").last, KeyResult::Nothing);
    // Ctrl-P recalls "two" with the cursor at its end, so the "!" is appended. Enter stores the
    // result as a new entry and leaves the recalled one alone: "one", "two", "two!".
    typeKeys(editor, "\x10!\r"); // Ctrl-P, edit a recalled line
    EXPECT_EQ(editor.history.back(), "two!");
    EXPECT_EQ(editor.history.size(), 3u);
}

TEST(LineEditorTest, HistoryKeepsTheNewestLines) {
    LineEditor editor;
    // Ten lines more than fit, each different so that none is dropped as a repeat: "0" to "9" fall
    // out and "10" becomes the oldest.
    for (std::size_t i = 0; i < MAX_HISTORY_LINES + 10; ++i)
        typeKeys(editor, std::to_string(i) + "\r");
    // An assertion that ends the test, since front() and back() need a history that is not empty.
    ASSERT_EQ(editor.history.size(), MAX_HISTORY_LINES);
    EXPECT_EQ(editor.history.front(), "10");
    EXPECT_EQ(editor.history.back(), std::to_string(MAX_HISTORY_LINES + 9));
}

TEST(LineEditorTest, EndOfInputOnlyOnAnEmptyLine) {
    LineEditor editor;
    EXPECT_EQ(typeKeys(editor, "\x04").last, KeyResult::EndOfInput);
    // With text on the line Ctrl-D is a delete, and at the end of the line there is nothing to
    // delete, so the input goes on.
    EXPECT_EQ(typeKeys(editor, "a\x04").last, KeyResult::Nothing);
    EXPECT_EQ(editor.line, "a");
}

TEST(LineEditorTest, ALineOverTheLimitIsDroppedUpToItsEnter) {
    LineEditor editor;
    std::string line;
    // Exactly the limit is still accepted; the next byte is the one refused.
    for (std::size_t i = 0; i < MAX_LINE_BYTES; ++i)
        ASSERT_EQ(pressKey(editor, 'x', line), KeyResult::Edited);
    EXPECT_EQ(pressKey(editor, 'x', line), KeyResult::TooLong);
    EXPECT_TRUE(editor.line.empty());
    // The refused line has not ended yet, so its further bytes are swallowed rather than starting
    // a new line.
    EXPECT_EQ(typeKeys(editor, "more").last, KeyResult::Nothing);
    // The first Enter only ends the dropped line and submits nothing, not even an empty string;
    // "status" is then read as usual.
    Typed typed = typeKeys(editor, "\rstatus\r");
    EXPECT_EQ(typed.submitted, std::vector<std::string>{"status"});
    EXPECT_TRUE(editor.history.size() == 1 && editor.history[0] == "status");
}

TEST(LineEditorTest, PromptScrollsSidewaysAroundTheCursor) {
    struct Case {
        const char *keys;
        int columns;
        const char *text;
        int cursorColumn;
    };
    // clang-format off
    //  keys                      columns  text            cursor column
    const Case cases[] = {
        {"status",                0,       "> status",     8},
        {"status",                20,      "> status",     8},
        {"abcdefghij",            8,       "< ghij",       6},  // room for 5: 4 and the cursor
        {"abcdefghij\x01",        8,       "> abcde",      2},
        {"abcdefghij\x01\x06\x06", 8,      "> abcde",      4},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 8, "< \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 6},
        // A C1 control (CSI) and a broken byte, typed or pasted, are shown spelled out.
        {"a\xc2\x9b" "2J\xff",     0,       "> a\\u009B2J\\xFF", 15},
        {"ab\xc2\x9b" "c",          8,       "< c",          3},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        LineEditor editor;
        typeKeys(editor, c.keys);
        // A width of 0 means no limit, so the whole line is shown.
        PromptLine prompt = promptLine(editor, c.columns);
        EXPECT_EQ(prompt.text, c.text);
        EXPECT_EQ(prompt.cursorColumn, c.cursorColumn);
    }
}

} // namespace
