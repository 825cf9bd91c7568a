#pragma once

#include <cstdio>

// One section per table, each printing its facts with printFact: the plug-in's settings keys and
// broadcast commands, the shells' commands, the shipped patterns and the pattern formats.
void printSettingFacts(std::FILE *out);
void printBroadcastFacts(std::FILE *out);
void printCommandFacts(std::FILE *out);
void printPatternFacts(std::FILE *out);
void printFormatFacts(std::FILE *out);
