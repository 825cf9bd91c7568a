// Reading what a run leaves: the lines of its output, and values in a settings file's text.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> splitLines(const std::string &text);
// The lines of the text that begin with the prefix.
std::vector<std::string> linesStartingWith(const std::string &text, const std::string &prefix);

// The value of a settings key ("verdantile.x:") in a settings file text; "(missing)" if absent.
std::string settingValue(const std::string &settings, const std::string &key);
