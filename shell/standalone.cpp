// The standard streams are checked once at start, before anything else opens a descriptor:
// one found closed gets /dev/null, which is then what it reads as (a closed standard input and
// /dev/null behave alike). /dev/null is recognised by its device and inode, so a link to it or
// a second open of it counts too.
#include "standalone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void claimStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0)
            continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

bool atTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

bool readsNothing(int fd) {
    struct stat input {
    }, null{};
    return fstat(fd, &input) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(input.st_mode) &&
           input.st_rdev == null.st_rdev;
}
