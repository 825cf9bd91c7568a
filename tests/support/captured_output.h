// A spawned child's standard output and error, caught in scratch files while it runs.
#pragma once

#include <spawn.h>
#include <string>

struct Finished {
    int status; // exit status, or -1 when the program did not exit normally or was ended
    std::string out;
    std::string err;
};

// A fresh empty file under the system's temporary directory, its name ending in the suffix.
std::string scratchFile(const char *suffix);
// The whole file as bytes; empty when it cannot be read.
std::string wholeFile(const std::string &path);

// The two files, removed again with this.
class CapturedOutput {
  public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

    // Has the child open them as its descriptors 1 and 2.
    void redirect(posix_spawn_file_actions_t &actions) const;
    // The status with what the child wrote: call once it has exited.
    Finished finished(int status) const;

  private:
    std::string out_, err_;
};
