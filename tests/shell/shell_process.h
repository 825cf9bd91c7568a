// Running verdantile-shell as a child process, either to completion on given input or kept
// alive on pipes so a test can talk to it and signal it.
#pragma once

#include "captured_output.h"

#include <chrono>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts the shell with its own path, then these arguments, under these file actions (which it
// destroys); throws when it cannot.
pid_t spawnShell(const std::vector<std::string> &args, posix_spawn_file_actions_t &actions);

// Runs the shell with these arguments, standard input read from the file (empty: /dev/null),
// and waits for it.
Finished runShell(const std::vector<std::string> &args, const std::string &inputFile = "");

// The shell with its standard input and output on pipes; standard error is collected.
class ShellProcess {
  public:
    explicit ShellProcess(const std::vector<std::string> &args);
    ~ShellProcess();
    ShellProcess(const ShellProcess &) = delete;
    ShellProcess &operator=(const ShellProcess &) = delete;

    void send(const std::string &text);
    // The next line of its standard output, empty at end of output.
    std::string readLine();
    void signal(int number);
    // Closes its input (if not yet) and waits for it to exit.
    Finished finish();
    // The next line if it comes within the limit.
    std::optional<std::string> readLineWithin(std::chrono::milliseconds limit);
    // Closes the test's end of its standard output: its next write meets a closed pipe.
    void closeOutput();
    // Waits for it to exit without closing its input or reading its output; nullopt when it
    // is still running after the limit (it is then killed).
    std::optional<Finished> exitWithin(std::chrono::milliseconds limit);
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string errFile_;
    std::string buffered_;
};
