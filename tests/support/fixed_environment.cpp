// Linked into every test program: before main, the process's terminal and locale variables are
// set to what the tests' expectations assume, so the test command gives the same results under
// TERM=dumb, TERM unset, NO_COLOR=1 or LANG=C, and every shell a test starts inherits them. A
// test about one of them sets it for its own child (PtySession's env, a spawn's environment).
#include <cstdlib>

namespace {

struct FixedEnvironment {
    FixedEnvironment() {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("NO_COLOR");
        unsetenv("COLORTERM");
    }
};

const FixedEnvironment fixedEnvironment;

} // namespace
