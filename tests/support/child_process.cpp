// The body runs in a forked child and its return value becomes the child's exit status, so a
// test can watch code that exits or aborts without ending the test itself.
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

int exitStatusInChild(const std::function<int()> &body) {
    pid_t child = fork();
    if (child == -1)
        return -1;
    if (child == 0)
        _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
