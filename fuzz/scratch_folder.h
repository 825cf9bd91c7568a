// A temporary plug-in folder for the whole fuzzing run: made once, removed at exit, so no input
// can leave files behind in the tree. In memory where the system offers it: the settings writer
// syncs every write, which on a disk would cost more than the run it follows. A folder that
// cannot be made or written is the machine's fault, not the input's: it is said in one
// "fuzz set-up:" line and the process ends with status 3, past libFuzzer's exit handler, so no
// input is taken for a finding.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

[[noreturn]] inline void fuzzSetUpFailed(const std::string &what) {
    std::fprintf(stderr, "fuzz set-up: %s: %s\n", what.c_str(), std::strerror(errno));
    std::fflush(stderr);
    _exit(3);
}

class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        std::string pattern = "/dev/shm/verdantile-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::filesystem::path other = std::filesystem::temp_directory_path(error);
            pattern = (other / "verdantile-fuzz-XXXXXX").string();
            if (error || !mkdtemp(pattern.data())) {
                const char *named = std::getenv("TMPDIR");
                fuzzSetUpFailed("cannot make a scratch folder in /dev/shm or " +
                                (error ? std::string(named ? named : "$TMPDIR") : other.string()));
            }
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string file(const std::string &name) const { return (path_ / name).string(); }

    // Binary, so NUL bytes and lone carriage returns reach the reader as they are.
    void write(const std::string &name, const char *data, std::size_t size) const {
        std::FILE *out = std::fopen(file(name).c_str(), "wb");
        if (!out)
            fuzzSetUpFailed("cannot write " + file(name));
        if (size)
            std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    void write(const std::string &name, const std::string &text) const {
        write(name, text.data(), text.size());
    }

  private:
    std::filesystem::path path_;
};
