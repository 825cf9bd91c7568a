// One epoll descriptor holds the listening socket, every connection and a timerfd armed for the
// earliest connection deadline, so the loop waits on a single descriptor. Connections are
// non-blocking: a client that sends a line slowly, or without end, or reads its answer slowly
// costs a buffer of at most CONTROL_LINE_LIMIT bytes and is cut at its deadline; the shell
// never waits for it. The peer's credentials are taken from the kernel (SO_PEERCRED) at accept;
// another user is answered with a refusal and cut. A connection runs one command: its first
// line; anything after it is ignored.
#include "control_socket.h"

#include "control_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// More at once than a person or a desktop's shortcuts ever send; further ones are cut at once.
constexpr std::size_t MAX_CLIENTS = 16;

void watch(int epoll, int fd, std::uint32_t events, bool add) {
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    epoll_ctl(epoll, add ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &event);
}

void line(std::string &to, char kind, const std::string &text) {
    to += kind;
    to += ' ';
    // An answer line is one line whatever the text holds.
    for (char c : text)
        to += c == '\n' ? ' ' : c;
    to += '\n';
}

} // namespace

std::string encodeAnswer(const ControlAnswer &answer) {
    std::string text;
    for (const std::string &out : answer.out)
        line(text, ANSWER_OUT, out);
    for (const std::string &err : answer.err)
        line(text, ANSWER_ERR, err);
    line(text, ANSWER_STATUS, std::to_string(answer.status));
    return text;
}

ControlServer::~ControlServer() {
    close();
}

bool ControlServer::open(const std::string &path, bool removeStale, std::string &error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        error = "the control socket's path " + path + " is too long for a socket";
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    listen_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listen_ < 0) {
        error = std::string("cannot make the control socket: ") + std::strerror(errno);
        return false;
    }
    struct stat old {};
    if (removeStale && lstat(path.c_str(), &old) == 0 && S_ISSOCK(old.st_mode))
        unlink(path.c_str());
    // Made 0600 from the start: no moment when another user could connect.
    const mode_t mask = umask(0177);
    const int bound = bind(listen_, reinterpret_cast<sockaddr *>(&address), sizeof address);
    const int bindError = errno;
    umask(mask);
    if (bound != 0 || ::listen(listen_, 8) != 0) {
        error = "cannot listen at " + path + ": " + std::strerror(bound != 0 ? bindError : errno);
        ::close(listen_);
        listen_ = -1;
        return false;
    }
    path_ = path;
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    watch(epoll_, listen_, EPOLLIN, true);
    watch(epoll_, timer_, EPOLLIN, true);
    return true;
}

void ControlServer::accept() {
    for (;;) {
        const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ucred peer{};
        socklen_t size = sizeof peer;
        const bool known = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
        Client client;
        client.fd = fd;
        client.deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(CONTROL_TIME_LIMIT_MS);
        if (!known || !peerMaySend(peer.uid, getuid())) {
            client.out = encodeAnswer({{}, {"verdantile-shell: refused: another user's shell"}, 1});
            client.answering = true;
        } else if (clients_.size() >= MAX_CLIENTS) {
            client.out = encodeAnswer({{}, {"verdantile-shell: busy: too many connections"}, 1});
            client.answering = true;
        }
        watch(epoll_, fd, client.answering ? EPOLLOUT : EPOLLIN, true);
        clients_.push_back(std::move(client));
    }
}

void ControlServer::read(Client &client, const ControlHandler &handler) {
    char buffer[1024];
    for (;;) {
        const std::size_t room = CONTROL_LINE_LIMIT - client.in.size();
        const ssize_t got = ::read(client.fd, buffer, std::min(room, sizeof buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return;
        if (got <= 0) {
            drop(client); // gone before a whole line: nobody to answer
            return;
        }
        client.in.append(buffer, std::size_t(got));
        const std::size_t end = client.in.find('\n');
        if (end != std::string::npos) {
            std::string command = client.in.substr(0, end);
            if (!command.empty() && command.back() == '\r')
                command.pop_back();
            client.running = true;
            client.out = encodeAnswer(handler(command));
            client.running = false;
            break;
        }
        if (client.in.size() >= CONTROL_LINE_LIMIT) {
            client.out = encodeAnswer({{},
                                       {"verdantile-shell: command line longer than " +
                                        std::to_string(CONTROL_LINE_LIMIT - 1) + " bytes: ignored"},
                                       2});
            break;
        }
    }
    client.in.clear();
    client.answering = true;
    watch(epoll_, client.fd, EPOLLOUT, false);
    write(client);
}

void ControlServer::write(Client &client) {
    while (!client.out.empty()) {
        const ssize_t put = send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == EAGAIN)
            return;
        if (put <= 0)
            break;
        client.out.erase(0, std::size_t(put));
    }
    drop(client);
}

void ControlServer::drop(Client &client) {
    if (client.fd >= 0) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, client.fd, nullptr);
        ::close(client.fd);
    }
    client.fd = -1;
}

void ControlServer::armTimer() {
    itimerspec when{};
    if (!clients_.empty()) {
        auto earliest = clients_.front().deadline;
        for (const Client &client : clients_)
            earliest = std::min(earliest, client.deadline);
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            earliest - std::chrono::steady_clock::now());
        const long long ns = std::max<long long>(left.count(), 1); // 0 would disarm it
        when.it_value.tv_sec = time_t(ns / 1000000000);
        when.it_value.tv_nsec = long(ns % 1000000000);
    }
    timerfd_settime(timer_, 0, &when, nullptr);
}

void ControlServer::onReadable(const ControlHandler &handler) {
    if (epoll_ < 0)
        return;
    ++depth_;
    epoll_event events[32];
    const int ready = epoll_wait(epoll_, events, 32, 0);
    for (int i = 0; i < ready; ++i) {
        const int fd = events[i].data.fd;
        if (fd == listen_) {
            accept();
            continue;
        }
        if (fd == timer_) {
            std::uint64_t expirations = 0;
            [[maybe_unused]] ssize_t got = ::read(timer_, &expirations, sizeof expirations);
            continue;
        }
        auto found = std::find_if(clients_.begin(), clients_.end(),
                                  [fd](const Client &client) { return client.fd == fd; });
        if (found == clients_.end() || found->running)
            continue;
        if (found->answering)
            write(*found);
        else
            read(*found, handler);
    }
    const auto now = std::chrono::steady_clock::now();
    for (Client &client : clients_)
        if (client.fd >= 0 && !client.running && now >= client.deadline)
            drop(client);
    if (--depth_ == 0)
        clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                      [](const Client &client) { return client.fd < 0; }),
                       clients_.end());
    armTimer();
}

void ControlServer::close() {
    // An answer still on its way (quit's, above all) gets a moment to go out.
    for (Client &client : clients_) {
        if (client.answering && !client.out.empty()) {
            pollfd room{client.fd, POLLOUT, 0};
            if (poll(&room, 1, 100) > 0) [[maybe_unused]]
                ssize_t put = send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        }
        drop(client);
    }
    clients_.clear();
    if (listen_ >= 0) {
        ::close(listen_);
        unlink(path_.c_str());
    }
    if (timer_ >= 0)
        ::close(timer_);
    if (epoll_ >= 0)
        ::close(epoll_);
    listen_ = timer_ = epoll_ = -1;
}
