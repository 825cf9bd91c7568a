// The line is parsed here first, so a line that is no command fails with status 2 whether or
// not a shell runs, and a relative snapshot path means the sender's folder, not the shell's.
// The answer is read until the shell closes the connection, within a limit of its own: a shell
// that stops answering (it was killed, or is stuck) ends the send with SEND_CUT.
#include "control_send.h"
#include "output.h"

#include "control_path.h"
#include "hostkit/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Long enough for the slowest command (a stop saving to a slow disk, a large snapshot).
constexpr int ANSWER_LIMIT_MS = 30000;

int say(int status, const std::string &line) {
    printShellError(line);
    return status;
}

// Prints the answer's lines; its status, or SEND_CUT when it ends before its last line.
int printAnswer(const std::string &answer) {
    std::size_t at = 0;
    for (std::size_t end; (end = answer.find('\n', at)) != std::string::npos; at = end + 1) {
        if (end - at < 2 || answer[at + 1] != ' ')
            break;
        const char kind = answer[at];
        const std::string text = answer.substr(at + 2, end - at - 2);
        if (kind == ANSWER_OUT) {
            std::printf("%s\n", text.c_str());
        } else if (kind == ANSWER_ERR) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", text.c_str());
        } else if (kind == ANSWER_STATUS) {
            std::fflush(stdout);
            return std::atoi(text.c_str());
        }
    }
    std::fflush(stdout);
    return say(SEND_CUT, "the connection to the shell was cut before its answer");
}

} // namespace

bool lineToSend(const std::string &line, std::string &sent, std::string &error) {
    std::optional<Command> command = parseCommand(line, error);
    if (!command)
        return false;
    sent = line;
    if (command->kind == CommandKind::Snapshot && !command->text.empty() &&
        command->text[0] != '/') {
        std::error_code ec;
        const std::string absolute = std::filesystem::absolute(command->text, ec).string();
        sent = "snapshot " + absolute + " " + std::to_string(command->scale);
    }
    return true;
}

int sendCommand(const std::string &folder, const std::string &line) {
    std::string sent, error;
    if (!lineToSend(line, sent, error))
        return say(2, error);
    struct stat info {};
    std::string place = folder;
    if (stat(place.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        place = std::filesystem::path(folder).parent_path().string();
    if (stat(place.c_str(), &info) != 0)
        return say(SEND_NO_SHELL,
                   "no verdantile-shell runs for " + place + ": " + std::strerror(errno));
    std::string control;
    if (!controlFolder(false, control, error))
        return say(SEND_NO_SHELL, error + ": cannot reach a shell");
    const std::string path = controlSocketPath(control, info.st_dev, info.st_ino);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            close(fd);
        return say(SEND_NO_SHELL, "no verdantile-shell runs for the plug-in folder " + place);
    }
    const std::string request = sent + "\n";
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
        close(fd);
        return say(SEND_CUT, "the connection to the shell was cut before its answer");
    }
    shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[4096];
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, ANSWER_LIMIT_MS) <= 0)
            break;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, std::size_t(got));
    }
    close(fd);
    return printAnswer(answer);
}
