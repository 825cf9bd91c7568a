// verdantile-shell started as a menu entry or a session starts it: no terminal, standard input
// at /dev/null or closed, output caught in files.
#pragma once

#include "captured_output.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class DetachedShell {
  public:
    enum class Input { DevNull, Closed };
    // env: variables to set ("NAME=value") in the child, over the test's own.
    DetachedShell(const std::vector<std::string> &args, Input input = Input::DevNull,
                  const std::vector<std::string> &env = {});
    ~DetachedShell(); // kills it if it still runs
    DetachedShell(const DetachedShell &) = delete;
    DetachedShell &operator=(const DetachedShell &) = delete;

    bool running();
    void signal(int number);
    // nullopt when it still runs after the limit.
    std::optional<Finished> exitWithin(std::chrono::milliseconds limit);
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
    CapturedOutput output_;
};
