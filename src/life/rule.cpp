// A rule text is read by the reading the host kit shares (plugintables/rule_text.h): digits
// switch entries on in the current table and the first '/' moves from survival to birth.

#include "life/rule.h"

#include "plugintables/rule_text.h"

void parseRule(const char *text, LifeRule &rule) {
    for (int n = 0; n < 10; ++n) {
        rule.survive[n] = 0;
        rule.birth[n] = 0;
    }
    readRuleText(
        text, [&rule](bool birth, int count) { (birth ? rule.birth : rule.survive)[count] = 1; });
}
