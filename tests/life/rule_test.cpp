/*
 * Runs parseRule over a table of texts and compares the digits set in both of its tables with the
 * expected ones. Every rule starts out filled with 7, so an entry that parseRule leaves alone
 * turns up as an extra digit.
 */
#include "life/rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string digitsOf(const int (&table)[10]) {
    std::string digits;
    for (int n = 0; n < 10; ++n)
        if (table[n])
            digits += static_cast<char>('0' + n);
    return digits;
}

struct RuleCase {
    const char *text;
    const char *survive;
    const char *birth;
};

// Only the slash decides the side and letters are skipped, so "B3/S23" gives survive 3 and birth
// 23.
TEST(ParseRuleTest, DigitsBeforeTheFirstSlashSurviveAndAfterItGiveBirth) {
    const RuleCase cases[] = {
        {"23/3", "23", "3"},
        {"23/36", "23", "36"},
        {"3", "3", ""},
        {"/3", "", "3"},
        {"", "", ""},
        {"no digits", "", ""},
        {"2,3/3", "23", "3"},
        {"B3/S23", "3", "23"},
        {"23/3/6", "23", "36"},
        {" 2 3 / 3 ", "23", "3"},
        {"0123456789/0123456789", "0123456789", "0123456789"},
        {"23/03", "23", "03"},
        {"\xb2\xb3/\xb3"
         "3",
         "", "3"}, // bytes above 127 are not digits
        {"\xff\x80"
         "2",
         "2", ""},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.text);
        LifeRule rule;
        for (int n = 0; n < 10; ++n)
            rule.survive[n] = rule.birth[n] = 7; // stale tables must be cleared
        parseRule(c.text, rule);
        EXPECT_EQ(digitsOf(rule.survive), c.survive);
        EXPECT_EQ(digitsOf(rule.birth), c.birth);
        // digitsOf takes any nonzero entry as set, so exact 0 or 1 needs its own check.
        for (int n = 0; n < 10; ++n) {
            EXPECT_TRUE(rule.survive[n] == 0 || rule.survive[n] == 1);
            EXPECT_TRUE(rule.birth[n] == 0 || rule.birth[n] == 1);
        }
    }
}

} // namespace
