// Lines of a settings file that look meant for the plug-in but that it does not read: a
// misspelled key, a key without the plug-in's prefix, "key = value". The measure is the keys
// the plug-in itself read, so its own table decides, and no list is kept here.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace hostkit {

struct StrayLine {
    int line; // counted from 1
    std::string text;
};

// keysRead: the keys the plug-in asked for, without their colon, in lower case
// ("verdantile.x_num"). A line looks meant for the plug-in when its key begins with the prefix
// those keys share up to their first dot, or is one of them without that prefix.
std::vector<StrayLine> strayLines(const std::string &fileText,
                                  const std::set<std::string> &keysRead);

} // namespace hostkit
