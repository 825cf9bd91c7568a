// verdantile-shell --send 'COMMAND': one command line run in the shell that runs the plug-in
// folder, its output printed here as the shell would print it at its prompt.
#pragma once

#include <string>

// folder: the plug-in folder (or the module in it). The exit status: the command's 0, 1 or 2,
// SEND_NO_SHELL or SEND_CUT (control_path.h).
int sendCommand(const std::string &folder, const std::string &line);

// The line as the shell is to get it: a relative snapshot file made absolute against the
// sender's own folder. False with the parser's error when the line is no command.
bool lineToSend(const std::string &line, std::string &sent, std::string &error);
