#pragma once

// Survival and birth by live-neighbour count; entry 9 is accepted but never consulted.
struct LifeRule {
    int survive[10];
    int birth[10];
};

// Digits before the first '/' survive, digits after it give birth; every other byte is ignored.
void parseRule(const char *text, LifeRule &rule);
