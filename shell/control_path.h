// Where a running shell listens for commands from outside: one Unix-domain socket per plug-in
// folder, named by the folder's identity, in the user's runtime folder.
#pragma once

#include <string>
#include <sys/types.h>

// The longest command line a connection may send, its line end included.
constexpr std::size_t CONTROL_LINE_LIMIT = 8192;
// How long a connection may take, from its accept to the last byte of its answer.
constexpr int CONTROL_TIME_LIMIT_MS = 2000;

// The exit statuses of --send, besides the command's own 0, 1 and 2.
constexpr int SEND_NO_SHELL = 3;
constexpr int SEND_CUT = 4;

// The answer's lines: "1 TEXT" for standard output, "2 TEXT" for standard error, and last
// "= STATUS"; an answer without its last line was cut.
constexpr char ANSWER_OUT = '1', ANSWER_ERR = '2', ANSWER_STATUS = '=';

// $XDG_RUNTIME_DIR/verdantile, made 0700 when missing; false with a one-line reason when there
// is no runtime folder or the folder is not the user's own and private.
bool controlFolder(bool make, std::string &folder, std::string &error);
// The socket's path for the folder of that device and inode, a hash of both so any folder's
// name fits a socket address.
std::string controlSocketPath(const std::string &controlFolder, dev_t device, ino_t inode);
// Only the same user, or root, may send to a shell.
bool peerMaySend(uid_t peer, uid_t self);
