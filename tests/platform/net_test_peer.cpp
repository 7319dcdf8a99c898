/*
 * Plays the remote service for the socket tests with POSIX sockets on loopback. PeerListen yields
 * a listener, PeerAccept takes a connection from it, and the other calls work on that descriptor,
 * which the caller must close. Accepting and receiving wait through poll, so a silent other side
 * ends in a return value and not in a hang.
 */
#include "tests/platform/net_test_peer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sa;
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

}  // namespace

int PeerListen(std::uint16_t* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    sockaddr_in sa = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
    ::listen(fd, 4);
    socklen_t size = sizeof(sa);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &size);
    *port = ntohs(sa.sin_port);
    return fd;
}

int PeerAccept(int listener, int timeoutMs) {
    if (!WaitReadable(listener, timeoutMs)) {
        return -1;
    }
    return ::accept(listener, nullptr, nullptr);
}

bool PeerSend(int fd, const void* data, std::size_t length) {
    // MSG_NOSIGNAL turns a broken connection into an error return instead of SIGPIPE. A partial
    // send also counts as failure.
    return ::send(fd, data, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
}

std::size_t PeerReceive(int fd, void* data, std::size_t length, int timeoutMs) {
    std::size_t done = 0;
    // The timeout applies to each wait, not to the whole call.
    while (done < length && WaitReadable(fd, timeoutMs)) {
        const ssize_t n = ::recv(fd, static_cast<char*>(data) + done, length - done, 0);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void PeerClose(int fd) { ::close(fd); }

void PeerReset(int fd) {
    // Lingering switched on with a time of zero makes close send a reset.
    linger option{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof(option));
    ::close(fd);
}

std::uint16_t PeerUnusedPort() {
    std::uint16_t port = 0;
    const int fd = PeerListen(&port);
    ::close(fd);
    return port;
}
