/*
 * Wraps the host's IPv4 socket calls behind plain integers and a small option enum. Calls that
 * take an address build a sockaddr_in through one helper, and the option calls share one table
 * that maps the enum to the host's level and name. Results are mostly the system call's own, with
 * the reason for a failure left in errno. No state is kept here, so the caller owns each
 * descriptor and must close it.
 */
#include "platform/net/host_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace host_socket {

namespace {

// Both values are stored unchanged because they arrive in network byte order. Port 80 must come in
// as the bytes 00 50, which a little-endian host reads as 0x5000.
sockaddr_in MakeAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = port;
    sa.sin_addr.s_addr = address;
    return sa;
}

// A value outside the enum gives false and leaves both outputs unset, so callers must check the
// result before using them.
bool OptionName(Option option, int* level, int* name) {
    switch (option) {
        case Option::ReceiveBuffer:
            *level = SOL_SOCKET;
            *name = SO_RCVBUF;
            return true;
        case Option::SendBuffer:
            *level = SOL_SOCKET;
            *name = SO_SNDBUF;
            return true;
        case Option::Error:
            *level = SOL_SOCKET;
            *name = SO_ERROR;
            return true;
        case Option::Type:
            *level = SOL_SOCKET;
            *name = SO_TYPE;
            return true;
        case Option::ReuseAddress:
            *level = SOL_SOCKET;
            *name = SO_REUSEADDR;
            return true;
        case Option::Broadcast:
            *level = SOL_SOCKET;
            *name = SO_BROADCAST;
            return true;
        case Option::NoDelay:
            *level = IPPROTO_TCP;
            *name = TCP_NODELAY;
            return true;
    }
    return false;
}

}  // namespace

int Create(bool stream) {
    // The close-on-exec flag is set in the same call, so no other thread can start a program that
    // inherits the descriptor in between.
    return ::socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
}

int Close(int fd) { return ::close(fd); }

int SetNonBlocking(int fd, bool on) {
    // The current flags are read first so that only the non-blocking bit changes and the other
    // status flags survive.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        return -1;
    }
    return ::fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) < 0 ? -1 : 0;
}

int Bind(int fd, std::uint32_t address, std::uint16_t port) {
    const sockaddr_in sa = MakeAddress(address, port);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa));
}

int Connect(int fd, std::uint32_t address, std::uint16_t port) {
    const sockaddr_in sa = MakeAddress(address, port);
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa));
}

long Receive(int fd, void* buffer, std::size_t length, bool peek) {
    // Peeking leaves the bytes queued for the next receive. On a stream, 0 for a nonzero length
    // means the peer has finished sending.
    return ::recv(fd, buffer, length, peek ? MSG_PEEK : 0);
}

// Without MSG_NOSIGNAL, sending on a stream the peer has closed would raise SIGPIPE, which by
// default ends the process; with it the call fails with EPIPE.
long Send(int fd, const void* buffer, std::size_t length) { return ::send(fd, buffer, length, MSG_NOSIGNAL); }

long SendTo(int fd, const void* buffer, std::size_t length, std::uint32_t address, std::uint16_t port) {
    const sockaddr_in sa = MakeAddress(address, port);
    return ::sendto(fd, buffer, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa));
}

long ReceiveFrom(int fd, void* buffer, std::size_t length, bool peek, std::uint32_t* address,
                 std::uint16_t* port) {
    sockaddr_in sa{};
    socklen_t size = sizeof(sa);
    int type = 0;
    socklen_t typeSize = sizeof(type);
    // MSG_TRUNC makes a datagram receive report the full length: 1500 bytes arriving for a
    // 512-byte buffer return 1500 with 512 stored, so the result can exceed length. On a TCP
    // stream the same flag throws the data away, so the type is checked first.
    const bool datagram = ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeSize) == 0 && type == SOCK_DGRAM;
    const int flags = (peek ? MSG_PEEK : 0) | (datagram ? MSG_TRUNC : 0);
    const long n = ::recvfrom(fd, buffer, length, flags, reinterpret_cast<sockaddr*>(&sa), &size);
    // The outputs are written only on success. A source the kernel does not fill in reads as
    // address 0 and port 0, because the structure starts zeroed.
    if (n >= 0) {
        *address = sa.sin_addr.s_addr;
        *port = sa.sin_port;
    }
    return n;
}

int LocalName(int fd, std::uint32_t* address, std::uint16_t* port) {
    sockaddr_in sa{};
    socklen_t size = sizeof(sa);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &size) != 0) {
        return -1;
    }
    *address = sa.sin_addr.s_addr;
    *port = sa.sin_port;
    return 0;
}

int GetOption(int fd, Option option, int* value) {
    int level = 0;
    int name = 0;
    if (!OptionName(option, &level, &name)) {
        // Sets the error the kernel gives for an unknown option, so LastHostError has a reason
        // here too.
        errno = ENOPROTOOPT;
        return -1;
    }
    socklen_t size = sizeof(*value);
    // Reading the error option also clears it in the socket, so a second read gives 0.
    return ::getsockopt(fd, level, name, value, &size);
}

int SetOption(int fd, Option option, int value) {
    int level = 0;
    int name = 0;
    if (!OptionName(option, &level, &name)) {
        errno = ENOPROTOOPT;
        return -1;
    }
    return ::setsockopt(fd, level, name, &value, sizeof(value));
}

int BytesWaiting(int fd, int* count) { return ::ioctl(fd, FIONREAD, count); }

int PollNow(int fd, bool wantRead, bool wantWrite) {
    pollfd entry{};
    entry.fd = fd;
    entry.events = static_cast<short>((wantRead ? POLLIN : 0) | (wantWrite ? POLLOUT : 0));
    if (::poll(&entry, 1, 0) < 0) {
        return -1;
    }
    // poll succeeds for a descriptor that is not open and only marks the entry, so this is turned
    // into an ordinary failure.
    if ((entry.revents & POLLNVAL) != 0) {
        errno = EBADF;
        return -1;
    }
    unsigned bits = 0;
    if ((entry.revents & POLLIN) != 0) bits |= kPollReadable;
    if ((entry.revents & POLLOUT) != 0) bits |= kPollWritable;
    // Errors and hang-ups are reported even when neither reading nor writing was asked for. A
    // readable socket whose peer hung up gives 1 | 8 = 9.
    if ((entry.revents & POLLERR) != 0) bits |= kPollError;
    if ((entry.revents & POLLHUP) != 0) bits |= kPollHangUp;
    return static_cast<int>(bits);
}

int HostName(char* name, std::size_t length) { return ::gethostname(name, length); }

int LookUpHost(const char* name, std::uint32_t* addresses, int maxAddresses) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0) {
        return 0;
    }
    int count = 0;
    for (const addrinfo* entry = found; entry != nullptr && count < maxAddresses; entry = entry->ai_next) {
        const auto* sa = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        bool seen = false;
        // A repeated address is skipped and takes no slot, so maxAddresses limits the distinct
        // ones.
        for (int i = 0; i < count; ++i) {
            seen = seen || addresses[i] == sa->sin_addr.s_addr;
        }
        if (!seen) {
            addresses[count++] = sa->sin_addr.s_addr;
        }
    }
    ::freeaddrinfo(found);
    return count;
}

bool ParseDotted(const char* text, std::uint32_t* address) {
    in_addr parsed{};
    if (::inet_aton(text, &parsed) == 0) {
        return false;
    }
    *address = parsed.s_addr;
    return true;
}

void FormatDotted(std::uint32_t address, char* out) {
    const auto* b = reinterpret_cast<const unsigned char*>(&address);
    std::snprintf(out, 16, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

// errno belongs to the calling thread and a later call may overwrite it, so read it straight after
// the failure.
int LastHostError() { return errno; }

bool IsWouldBlock(int error) { return error == EWOULDBLOCK || error == EAGAIN; }

bool IsInProgress(int error) { return error == EINPROGRESS; }

}  // namespace host_socket
