// A temporary plug-in folder for the whole fuzzing run: made once, removed at exit, so no input
// can leave files behind in the tree. In memory where the system offers it: the settings writer
// syncs every write, which on a disk would cost more than the run it follows.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error))
            base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "verdantile-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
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
            std::abort();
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
