#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::string file(const std::string &name) const { return (path_ / name).string(); }
    void write(const std::string &name, const std::string &contents) const;
    std::string read(const std::string &name) const;
    // The names of what it holds, in the order the system lists them.
    std::vector<std::string> entries() const;

  private:
    std::filesystem::path path_;
};
