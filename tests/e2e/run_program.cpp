// The child gets a process group of its own, so a time-out ends it with whatever it started.
#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. The spawn passes it on, so the child sees
// variables set earlier with setenv.
extern char **environ;

namespace {

// Polls every 10 ms, since waitpid has no time limit of its own. Gives the exit code, or -1 when a
// signal ended the child, the wait failed or the time ran out.
int waitWithLimit(pid_t pid, int seconds) {
    const std::time_t deadline = std::time(nullptr) + seconds;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR)
            return -1;
        if (std::time(nullptr) >= deadline) {
            // The negative pid addresses the whole process group; the wait after it reaps the
            // child, so no zombie is left.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(10000);
    }
}

} // namespace

Finished runProgram(const std::vector<std::string> &argv, int timeLimitSeconds) {
    CapturedOutput output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    output.redirect(actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child lead a group numbered by its own pid, which kill(-pid) in
    // waitWithLimit depends on.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> args = argv;
    std::vector<char *> pointers;
    for (std::string &arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed)
        throw std::runtime_error("cannot start " + argv[0]);
    return output.finished(waitWithLimit(pid, timeLimitSeconds));
}
