// What a terminal is shown of outside text: nothing that could drive it, everything readable.
#include "hostkit/quoted.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedTest, SpellsOutEveryControlAndInvalidByteAndKeepsValidText) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain words", "plain words"},
        {"caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x90\x9B", "caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x90\x9B"},
        {"C:\\patterns\\a.rle", "C:\\patterns\\a.rle"},
        {"\x1B]0;pwned\x07.png", "\\x1B]0;pwned\\x07.png"},
        {std::string("a\0b\tc\nd\x7F", 8), "a\\x00b\\x09c\\x0Ad\\x7F"},
        // C1 controls as UTF-8: CSI is C2 9B.
        {"\xC2\x80 \xC2\x9B"
         "2J \xC2\x9F \xC2\xA0",
         "\\u0080 \\u009B2J \\u009F \xC2\xA0"},
        // Invalid UTF-8: a lone continuation, a raw C1 byte, overlong forms, a surrogate, past
        // U+10FFFF, a lead byte cut short at the end.
        {"\x80", "\\x80"},
        {"\x9B[2J", "\\x9B[2J"},
        {"\xC0\xAF \xE0\x80\xAF", "\\xC0\\xAF \\xE0\\x80\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"x\xE2\x86", "x\\xE2\\x86"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(hostkit::spelledOut(c.text), c.shown);
    }
}

TEST(QuotedTest, QuotesReadBackAndCutBetweenCharacters) {
    EXPECT_EQ(hostkit::quoted("say \"hi\" \\ \x1B"), "\"say \\\"hi\\\" \\\\ \\x1B\"");
    EXPECT_EQ(hostkit::quoted("abcdef", 4), "\"abcd\"...");
    EXPECT_EQ(hostkit::quoted("abcd", 4), "\"abcd\"");
    // The cut never leaves the first bytes of a character for the terminal to join.
    EXPECT_EQ(hostkit::quoted("ab\xE2\x86\x92", 4), "\"ab\"...");
    EXPECT_EQ(hostkit::spelledOut("ab\xC2\x9B", 3), "ab...");
}

} // namespace
