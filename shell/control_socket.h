// The shell's end of the control socket: listens, accepts, reads one bounded command line a
// connection, answers it and closes. Self-contained and never blocking: the shell's loop waits
// on its one descriptor and calls onReadable when it is ready; nothing else touches the loop.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct ControlAnswer {
    std::vector<std::string> out, err;
    int status = 0;
};
using ControlHandler = std::function<ControlAnswer(const std::string &line)>;

class ControlServer {
  public:
    ControlServer() = default;
    ~ControlServer();
    ControlServer(const ControlServer &) = delete;
    ControlServer &operator=(const ControlServer &) = delete;

    // Listens at the path. A socket left there by a shell that is gone is removed first, but
    // only when the caller holds the folder's lock (removeStale), since then no other shell
    // can be listening there. False with a one-line reason.
    bool open(const std::string &path, bool removeStale, std::string &error);
    // Readable when a connection, a command line or a time limit wants attention; -1 when not
    // open.
    int fd() const { return epoll_; }
    // Does all that is due without waiting: accepts, reads, runs whole lines through the
    // handler, writes answers, cuts connections over their limits. May be called again from
    // inside a handler (a message box the command opened serves others as busy); the
    // connection whose command runs is left alone then.
    void onReadable(const ControlHandler &handler);
    // Writes what answers are still pending (briefly), closes every connection and removes
    // the socket.
    void close();
    const std::string &path() const { return path_; }

  private:
    struct Client {
        int fd = -1;
        std::string in, out;
        bool answering = false;
        bool running = false; // its command is in the handler
        std::chrono::steady_clock::time_point deadline;
    };
    void accept();
    void read(Client &client, const ControlHandler &handler);
    void write(Client &client);
    void drop(Client &client);
    void armTimer();

    int epoll_ = -1, listen_ = -1, timer_ = -1;
    std::string path_;
    int depth_ = 0;              // onReadable calls under way
    std::deque<Client> clients_; // references stay valid as connections are added
};

// The answer as it travels (see control_path.h).
std::string encodeAnswer(const ControlAnswer &answer);
