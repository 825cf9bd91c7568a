// The status follows what the prompt would show: 2 for a line that is no command, 1 when the
// command printed an error line (the runner prints one for every command it cannot carry out)
// or was refused, 0 otherwise. The console shows nothing of it: the answer is the sender's.
#include "sent_commands.h"

#include "control_path.h"
#include "hostkit/command_line.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

bool refused(const Command &command, const Shell &shell) {
    const Sending sending = sendingOf(command.kind);
    return sending == Sending::Refused ||
           (sending == Sending::VirtualTime && !shell.clock.virtualTime);
}

std::string firstWord(const std::string &line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    return line.substr(start, line.find_first_of(" \t", start) - start);
}

} // namespace

ControlAnswer runSent(Shell &shell, const std::string &line) {
    ControlAnswer answer;
    std::string error;
    std::optional<Command> command = parseCommand(line, error);
    if (!command) {
        answer.err.push_back("verdantile-shell: " + error);
        answer.status = 2;
        return answer;
    }
    if (refused(*command, shell)) {
        answer.err.push_back("verdantile-shell: " + firstWord(line) +
                             " cannot be sent: it belongs to a terminal or a script" +
                             (command->kind == CommandKind::Wait ? " (in real time)" : ""));
        answer.status = 1;
        return answer;
    }
    shell.capture = &answer;
    hostkit::CommandRunner runner = runnerOf(shell);
    syncClock(shell.clock);
    const hostkit::Outcome outcome = hostkit::runLine(runner, line);
    if (outcome == hostkit::Outcome::Quit) {
        // Saved before the answer, so the sender finds the settings written when it returns.
        stopSession(shell.session);
        shell.quitAsked = true;
    }
    shell.capture = nullptr;
    answer.status = answer.err.empty() && outcome != hostkit::Outcome::StartFailed ? 0 : 1;
    return answer;
}

std::string openControl(ControlServer &server, const std::string &modulePath, bool lockHeld) {
    const std::string folder = std::filesystem::path(modulePath).parent_path().string();
    std::string control, error;
    struct stat info {};
    if (!controlFolder(true, control, error) || stat(folder.c_str(), &info) != 0 ||
        !server.open(controlSocketPath(control, info.st_dev, info.st_ino), lockHeld, error))
        return (error.empty() ? "cannot read the plug-in folder " + folder : error) +
               "; running without the control socket (--send cannot reach this shell)";
    return "";
}
