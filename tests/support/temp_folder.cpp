// A folder made with mkdtemp and removed with everything in it when the test is done.
#include "temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "verdantile-XXXXXX").string();
    // mkdtemp fills in the X's within the string's own buffer, so afterwards pattern holds the
    // real folder name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string &name, const std::string &contents) const {
    // Opening replaces what the file held; binary mode keeps line ends as given.
    std::ofstream out(path_ / name, std::ios::binary);
    out << contents;
}

std::string TempFolder::read(const std::string &name) const {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    return names;
}
