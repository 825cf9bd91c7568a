#include "plugin_folder.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

PluginFolder::PluginFolder() {
    for (const fs::directory_entry &entry : fs::directory_iterator(VERDANTILE_PLUGIN_DIR)) {
        if (entry.path().filename() != "Verdantile.rc")
            fs::copy(entry.path(), folder_.path() / entry.path().filename());
    }
}

std::vector<std::string> PluginFolder::shellArgs(const std::string &script) const {
    folder_.write("script.txt", script);
    return {"--plugin", folder_.path().string(),   "--virtual-time", "--no-render",
            "--script", folder_.file("script.txt")};
}

std::string settingValue(const std::string &settings, const std::string &key) {
    std::istringstream lines(settings);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, key.size(), key) == 0) {
            std::size_t value = line.find_first_not_of(' ', key.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return "(missing)";
}

std::vector<std::string> splitLines(const std::string &text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
