// Where the module is when --plugin does not say: one of two files is linked into each
// executable (shell/CMakeLists.txt).
#pragma once

// The build tree's program: the module the build made. Null in the installed program, which
// fills the user's folder from its install folders instead.
extern const char *const BUILT_PLUGIN;
