#pragma once

#include <cstdio>

// One section per table of the plug-in, each printing its facts with printFact.
void printSettingFacts(std::FILE *out);
void printBroadcastFacts(std::FILE *out);
