// Connecting to the display with a bound. xcb_connect blocks without one, in the connect and
// in the set-up exchange, so the socket is made here: the name parsed as XCB parses it, a
// local display tried on the abstract socket and then on the file in /tmp/.X11-unix as XCB
// tries them, a remote one over TCP, each connect non-blocking and waited for through the
// waiter. The authority is the best MIT-MAGIC-COOKIE-1 entry libXau finds for the address,
// as XCB would pick it (a loopback address counts as local). xcb_connect_to_fd then runs the
// set-up exchange with the cut armed for what is left of the limit, so a server that accepts
// and never answers fails the connection instead of holding it, and a stop request ends it
// as any wait.
#include "display_state.h"

#include "waiter/waiter.h"

#include <X11/X.h>
#include <X11/Xauth.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace desktop::detail {

namespace {

constexpr char COOKIE_NAME[] = "MIT-MAGIC-COOKIE-1";
constexpr int FIRST_TCP_PORT = 6000;

struct Address {
    sockaddr_storage socket{};
    socklen_t length = 0;
};

Address unixAddress(const std::string &path, bool abstract) {
    Address address;
    auto *un = reinterpret_cast<sockaddr_un *>(&address.socket);
    un->sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // the abstract name starts with a zero byte
    const std::size_t length = std::min(path.size(), sizeof un->sun_path - 1 - offset);
    std::memcpy(un->sun_path + offset, path.data(), length);
    address.length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + length + (abstract ? 0 : 1));
    return address;
}

std::vector<Address> addressesOf(const std::string &host, int number) {
    std::vector<Address> addresses;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        addresses.push_back(unixAddress(path, true));
        addresses.push_back(unixAddress(path, false));
        return addresses;
    }
    if (host[0] == '/') {
        addresses.push_back(unixAddress(host, false));
        return addresses;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const std::string port = std::to_string(FIRST_TCP_PORT + number);
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return addresses;
    for (addrinfo *it = found; it; it = it->ai_next) {
        Address address;
        std::memcpy(&address.socket, it->ai_addr, it->ai_addrlen);
        address.length = it->ai_addrlen;
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

// A connected socket, or -1; the connect waits through the waiter until the deadline.
int connectTo(const Address &address, const waiter::Deadline &deadline) {
    const int fd = socket(address.socket.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr *>(&address.socket), address.length) == 0)
        return fd;
    if (errno == EINPROGRESS && waiter::waitOn(fd, POLLOUT, deadline) == waiter::Woke::Ready) {
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

// Owned copies of the authority entry XCB is handed.
struct Authority {
    std::string name, data;
    xcb_auth_info_t info{};
    bool found = false;
};

// Where libXau files the entry: a local or loopback connection under this host's name.
void authorityFor(int fd, int number, Authority &authority) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    unsigned short family = FamilyLocal;
    std::string address;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) == 0) {
        if (peer.ss_family == AF_INET) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(&peer);
            if ((ntohl(in->sin_addr.s_addr) >> 24) != 127) {
                family = FamilyInternet;
                address.assign(reinterpret_cast<const char *>(&in->sin_addr), 4);
            }
        } else if (peer.ss_family == AF_INET6) {
            const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&peer);
            if (!IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) {
                family = FamilyInternet6;
                address.assign(reinterpret_cast<const char *>(&in6->sin6_addr), 16);
            }
        }
    }
    if (family == FamilyLocal) {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0)
            return;
        address = host;
    }
    const std::string display = std::to_string(number);
    char *types[] = {const_cast<char *>(COOKIE_NAME)};
    const int typeLengths[] = {int(sizeof COOKIE_NAME - 1)};
    Xauth *entry =
        XauGetBestAuthByAddr(family, (unsigned short)address.size(), address.data(),
                             (unsigned short)display.size(), display.data(), 1, types, typeLengths);
    if (!entry)
        return;
    authority.name.assign(entry->name, entry->name_length);
    authority.data.assign(entry->data, entry->data_length);
    XauDisposeAuth(entry);
    authority.info.namelen = int(authority.name.size());
    authority.info.name = authority.name.data();
    authority.info.datalen = int(authority.data.size());
    authority.info.data = authority.data.data();
    authority.found = true;
}

// One try: the socket, then the set-up exchange under the cut. Null on failure, with
// `timedOut` set when the limit cut it.
xcb_connection_t *tryConnect(const std::vector<Address> &addresses, int number,
                             const waiter::Deadline &deadline, bool &timedOut) {
    int fd = -1;
    for (const Address &address : addresses) {
        if ((fd = connectTo(address, deadline)) >= 0)
            break;
        if (deadline.passed())
            timedOut = true;
    }
    if (fd < 0)
        return nullptr;
    Authority authority;
    authorityFor(fd, number, authority);
    watchForCut(fd);
    cutAfter(deadline.pollTimeoutMs());
    xcb_connection_t *c = xcb_connect_to_fd(fd, authority.found ? &authority.info : nullptr);
    cancelCut();
    timedOut = wasCut() && !waiter::stopRequested();
    if (!xcb_connection_has_error(c))
        return c;
    stopWatchingForCut();
    xcb_disconnect(c); // closes the socket too
    return nullptr;
}

} // namespace

xcb_connection_t *connectWithin(const std::string &name, int &screen, std::string &error) {
    char *parsedHost = nullptr;
    int number = 0;
    if (!xcb_parse_display(name.c_str(), &parsedHost, &number, &screen)) {
        error = "cannot open display " + name + ": the server refused or is not there";
        return nullptr;
    }
    const std::string host = parsedHost;
    std::free(parsedHost);
    const waiter::Deadline deadline = waiter::Deadline::afterMs(CONNECT_LIMIT_MS);
    const std::vector<Address> addresses = addressesOf(host, number);
    // A server that is there may still turn a connection away while it is busy with others
    // coming and going (Xvfb does): a few tries, a tenth of a second apart.
    bool timedOut = false;
    for (int attempt = 0; attempt < 5 && !timedOut; ++attempt) {
        if (xcb_connection_t *c = tryConnect(addresses, number, deadline, timedOut))
            return c;
        if (waiter::stopRequested()) {
            error = "stopped while connecting to display " + name;
            return nullptr;
        }
        if (!timedOut && waiter::waitOn(-1, 0, waiter::Deadline::afterMs(100).sooner(deadline)) ==
                             waiter::Woke::Stopped)
            break;
        timedOut = timedOut || deadline.passed();
    }
    if (waiter::stopRequested())
        error = "stopped while connecting to display " + name;
    else if (timedOut)
        error = "display " + name + " did not answer within " +
                std::to_string(CONNECT_LIMIT_MS / 1000) + " seconds";
    else
        error = "cannot open display " + name + ": the server refused or is not there";
    return nullptr;
}

} // namespace desktop::detail
