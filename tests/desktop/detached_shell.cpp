// posix_spawn with the standard input opened on /dev/null or closed, and the environment the
// test's own with the given variables set over it.
#include "detached_shell.h"

#include "shell_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Starts a child process and follows it until it ends. The constructor sets up descriptors and
// environment and spawns; running() then polls for the exit without blocking, and signal() and
// exitWithin() both go through it. Once exited_ is set, status_ is final and the pid is neither
// signalled nor waited for again.
extern char **environ;

DetachedShell::DetachedShell(const std::vector<std::string> &args, Input input,
                             const std::vector<std::string> &env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input == Input::DevNull)
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    else
        posix_spawn_file_actions_addclose(&actions, 0);
    output_.redirect(actions);
    std::vector<std::string> saved;
    for (const std::string &setting : env) {
        const std::string name = setting.substr(0, setting.find('='));
        const char *old = std::getenv(name.c_str());
        // The '=' tells the two cases apart on restoring: "FOO=" was set but empty, a bare "FOO"
        // was unset.
        saved.push_back(old ? name + "=" + old : name);
        setenv(name.c_str(), setting.substr(name.size() + 1).c_str(), 1);
    }
    pid_ = spawnShell(args, actions);
    for (const std::string &setting : saved) {
        const std::size_t eq = setting.find('=');
        if (eq == std::string::npos)
            unsetenv(setting.c_str());
        else
            setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
}

DetachedShell::~DetachedShell() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool DetachedShell::running() {
    if (exited_)
        return false;
    // WNOHANG returns 0 while the child runs, leaving exited_ false.
    pid_t done = waitpid(pid_, &status_, WNOHANG);
    if (done == pid_)
        exited_ = true;
    return !exited_;
}

void DetachedShell::signal(int number) {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (running())
        kill(pid_, number);
}

std::optional<Finished> DetachedShell::exitWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Checked before the deadline, so even a zero limit notices a child already ended.
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        usleep(10000);
    }
    // Death by a signal has no exit code and is reported as -1.
    return output_.finished(WIFEXITED(status_) ? WEXITSTATUS(status_) : -1);
}
