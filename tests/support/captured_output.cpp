// A child's output goes to scratch files made with mkstemps, read back whole once it has ended,
// so a test sees everything it wrote however much that was.
#include "captured_output.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

std::string scratchFile(const char *suffix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "verdantile-run-XXXXXX").string() + suffix;
    // mkstemps needs the suffix length to find the X's before it, and writes the chosen name into
    // pattern.
    int fd = mkstemps(pattern.data(), int(std::string(suffix).size()));
    if (fd < 0)
        throw std::runtime_error("cannot make a scratch file");
    close(fd);
    return pattern;
}

std::string wholeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CapturedOutput::CapturedOutput() : out_(scratchFile(".out")) {
    try {
        err_ = scratchFile(".err");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the first file is removed
        // here.
        std::filesystem::remove(out_);
        throw;
    }
}

CapturedOutput::~CapturedOutput() {
    // With an error code, remove reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(out_, ignored);
    std::filesystem::remove(err_, ignored);
}

void CapturedOutput::redirect(posix_spawn_file_actions_t &actions) const {
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_TRUNC, 0);
}

Finished CapturedOutput::finished(int status) const {
    return Finished{status, wholeFile(out_), wholeFile(err_)};
}
