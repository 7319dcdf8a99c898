/*
 * Runs Winsock calls on the host_socket functions. A typical call checks its handle and arguments,
 * performs the host operation and turns a host failure into a Winsock number, kept per thread for
 * WSAGetLastError. A socket handle is the host descriptor itself, so no table links the two.
 * Connects, receives and blocked sends are also reported to the notification layer, which needs
 * them to decide when a window message is due. WSAStartup has to succeed before socket,
 * gethostname or gethostbyname will work.
 */
#include "platform/net/winsock.h"

#include <bit>
#include <climits>
#include <cstring>

#include "platform/net/host_socket.h"
#include "platform/net/socket_notify.h"
#include "platform/net/wsa_error.h"

namespace winsock {

namespace {

// One per thread, so a failure on one thread does not hide another's. The calls here do not reset
// it on success, so it means something only after a failure.
thread_local int tLastError = 0;
// Successful WSAStartup calls not yet matched by WSACleanup, for the whole process.
int gStartupCount = 0;

constexpr int kAddressSize = static_cast<int>(sizeof(SOCKADDR_IN));

// Stores the error and hands back SOCKET_ERROR, so that a failing call can end in one return.
int Fail(int error) {
    tLastError = error;
    return SOCKET_ERROR;
}

// Translates the error the host call has just left behind; a later host call could replace it.
int FailFromHost() { return Fail(WsaErrorFromHostError(host_socket::LastHostError())); }

// The host descriptor of a handle, or -1 (with WSAENOTSOCK) for a handle that
// cannot be one.
int Descriptor(SOCKET s) {
    // A handle above INT_MAX would turn negative in the cast and look like a failure. A number
    // that passes need not be an open socket: the host call finds that out, and EBADF then becomes
    // WSAENOTSOCK as well.
    if (s == INVALID_SOCKET || s > static_cast<SOCKET>(INT_MAX)) {
        tLastError = WSAENOTSOCK;
        return -1;
    }
    return static_cast<int>(s);
}

// Sets the error itself, so a caller only has to return its own failure value.
bool Started() {
    if (gStartupCount > 0) {
        return true;
    }
    tLastError = WSANOTINITIALISED;
    return false;
}

// Checks an address argument: present, long enough, IPv4.
bool ValidAddress(const SOCKADDR_IN* name, int nameLength) {
    // Presence and length come first because the family may be read only from a complete address:
    // a length of 15 fails, 16 or more passes.
    if (name == nullptr || nameLength < kAddressSize) {
        tLastError = WSAEFAULT;
        return false;
    }
    if (name->sin_family != AF_INET) {
        tLastError = WSAEAFNOSUPPORT;
        return false;
    }
    return true;
}

// Leaves *option alone when it returns false, which the callers report as WSAENOPROTOOPT. The
// level is part of the match: TCP_NODELAY counts only under IPPROTO_TCP.
bool OptionFor(int level, int name, host_socket::Option* option) {
    if (level == SOL_SOCKET) {
        switch (name) {
            case SO_RCVBUF:
                *option = host_socket::Option::ReceiveBuffer;
                return true;
            case SO_SNDBUF:
                *option = host_socket::Option::SendBuffer;
                return true;
            case SO_ERROR:
                *option = host_socket::Option::Error;
                return true;
            case SO_TYPE:
                *option = host_socket::Option::Type;
                return true;
            case SO_REUSEADDR:
                *option = host_socket::Option::ReuseAddress;
                return true;
            case SO_BROADCAST:
                *option = host_socket::Option::Broadcast;
                return true;
            default:
                return false;
        }
    }
    if (level == IPPROTO_TCP && name == TCP_NODELAY) {
        *option = host_socket::Option::NoDelay;
        return true;
    }
    return false;
}

// A big-endian host already has network order. Otherwise 0x1234 gives 0x12 | 0x123400, and the
// cast cuts that to 0x3412.
std::uint16_t Swap16(std::uint16_t v) {
    if constexpr (std::endian::native == std::endian::big) {
        return v;
    }
    return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}

// On a little-endian host 0x11223344 becomes 0x11 | 0x2200 | 0x330000 | 0x44000000, which is
// 0x44332211.
std::uint32_t Swap32(std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) {
        return v;
    }
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// The error of a send's buffer or flags; 0 when they are fine.
int SendArgumentsError(const char* buffer, int length, int flags) {
    // A length of 0 is accepted, but the buffer must still not be null.
    if (buffer == nullptr || length < 0) {
        return WSAEFAULT;
    }
    return flags != 0 ? WSAEOPNOTSUPP : 0;
}

// What a send returns: the bytes sent, or the failure; a send that would block
// is noted so that the socket's write notice comes when it can send again.
int SentBytes(SOCKET s, long n) {
    if (n < 0) {
        if (host_socket::IsWouldBlock(host_socket::LastHostError())) {
            NoteSendBlocked(s);
        }
        return FailFromHost();
    }
    return static_cast<int>(n);
}

// Writes an IPv4 address and its length to the caller's address arguments.
void WriteAddress(SOCKADDR_IN* name, int* nameLength, std::uint32_t address, std::uint16_t port) {
    *name = SOCKADDR_IN{};
    name->sin_family = AF_INET;
    // Port and address are stored without a swap, so they must arrive in network byte order.
    name->sin_port = port;
    name->sin_addr.s_addr = address;
    *nameLength = kAddressSize;
}

// Cuts the text to size - 1 characters. strncpy writes no terminator when the text fills the
// space, so the last byte is set by hand; size must be at least 1.
void CopyText(char* out, std::size_t size, const char* text) {
    std::strncpy(out, text, size - 1);
    out[size - 1] = '\0';
}

}  // namespace

// Returns its error directly and does not touch the last error. Each success raises the count and
// needs its own WSACleanup.
int WSAStartup(std::uint16_t version, WSADATA* data) {
    if (data == nullptr) {
        return WSAEFAULT;
    }
    const unsigned major = version & 0xFF;
    const unsigned minor = version >> 8;
    *data = WSADATA{};
    data->wHighVersion = kWinsockHighestVersion;
    // Version 1.0 arrives as 0x0001, major 1 and minor 0, and is refused. The caller still learns
    // the highest version from data, and the count stays as it was.
    if (major < 1 || (major == 1 && minor < 1)) {
        data->wVersion = kWinsockHighestVersion;
        return WSAVERNOTSUPPORTED;
    }
    // Compared part by part because the minor number sits in the high byte: as plain numbers 1.1
    // (0x0101) would exceed 2.0 (0x0002). A request for 3.0 gets 2.2, and one for 1.1 keeps 1.1.
    const bool aboveHighest = major > 2 || (major == 2 && minor > 2);
    data->wVersion = aboveHighest ? kWinsockHighestVersion : version;
    CopyText(data->szDescription, sizeof(data->szDescription), "IPv4 sockets over the host's sockets");
    CopyText(data->szSystemStatus, sizeof(data->szSystemStatus), "Running");
    data->iMaxSockets = 32767;
    data->iMaxUdpDg = 65467;
    ++gStartupCount;
    return 0;
}

// Only lowers the count; open sockets still need closesocket. A call too many fails with
// WSANOTINITIALISED, so the count cannot fall below zero.
int WSACleanup() {
    if (!Started()) {
        return SOCKET_ERROR;
    }
    --gStartupCount;
    return 0;
}

int WSAGetLastError() { return tLastError; }

void WSASetLastError(int error) { tLastError = error; }

SOCKET socket(int af, int type, int protocol) {
    if (!Started()) {
        return INVALID_SOCKET;
    }
    if (af != AF_INET) {
        tLastError = WSAEAFNOSUPPORT;
        return INVALID_SOCKET;
    }
    if (type != SOCK_STREAM && type != SOCK_DGRAM) {
        tLastError = WSAESOCKTNOSUPPORT;
        return INVALID_SOCKET;
    }
    // Protocol 0 takes the default of the type. SOCK_STREAM with IPPROTO_UDP is refused, since 17
    // is not the expected 6.
    const int expected = type == SOCK_STREAM ? IPPROTO_TCP : IPPROTO_UDP;
    if (protocol != 0 && protocol != expected) {
        tLastError = WSAEPROTONOSUPPORT;
        return INVALID_SOCKET;
    }
    const int fd = host_socket::Create(type == SOCK_STREAM);
    if (fd < 0) {
        // Called only to store the error: this function fails with INVALID_SOCKET, not
        // SOCKET_ERROR.
        FailFromHost();
        return INVALID_SOCKET;
    }
    return static_cast<SOCKET>(fd);
}

int closesocket(SOCKET s) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    // Must come before the close. Once closed, the descriptor number can be given to a new socket,
    // which would then meet the old one's registration.
    ForgetSocket(s);
    return host_socket::Close(fd) == 0 ? 0 : FailFromHost();
}

int bind(SOCKET s, const SOCKADDR_IN* name, int nameLength) {
    const int fd = Descriptor(s);
    if (fd < 0 || !ValidAddress(name, nameLength)) {
        return SOCKET_ERROR;
    }
    return host_socket::Bind(fd, name->sin_addr.s_addr, name->sin_port) == 0 ? 0 : FailFromHost();
}

int connect(SOCKET s, const SOCKADDR_IN* name, int nameLength) {
    const int fd = Descriptor(s);
    if (fd < 0 || !ValidAddress(name, nameLength)) {
        return SOCKET_ERROR;
    }
    // A connect that finishes at once is noted too, so its FD_CONNECT notice can still be posted.
    if (host_socket::Connect(fd, name->sin_addr.s_addr, name->sin_port) == 0) {
        NoteConnectStarted(s);
        return 0;
    }
    const int error = host_socket::LastHostError();
    // Both host answers mean the connect is still running, and the caller sees WSAEWOULDBLOCK for
    // either. A connect that fails outright is not noted; its error goes back directly.
    if (host_socket::IsInProgress(error) || host_socket::IsWouldBlock(error)) {
        NoteConnectStarted(s);
        return Fail(WSAEWOULDBLOCK);
    }
    return Fail(WsaErrorFromHostError(error));
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    // Noted before the arguments are checked and before the read, so a receive that fails or would
    // block also allows the next read notice.
    NoteReceiveCalled(s);
    if (buffer == nullptr || length < 0) {
        return Fail(WSAEFAULT);
    }
    // Only MSG_PEEK is supported: flags 0x2 leave 0 here, while 0x3 leave 0x1 and are refused.
    if ((flags & ~MSG_PEEK) != 0) {
        return Fail(WSAEOPNOTSUPP);
    }
    const long n = host_socket::Receive(fd, buffer, static_cast<std::size_t>(length), (flags & MSG_PEEK) != 0);
    return n < 0 ? FailFromHost() : static_cast<int>(n);
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    if (const int error = SendArgumentsError(buffer, length, flags)) {
        return Fail(error);
    }
    return SentBytes(s, host_socket::Send(fd, buffer, static_cast<std::size_t>(length)));
}

int sendto(SOCKET s, const char* buffer, int length, int flags, const SOCKADDR_IN* to, int toLength) {
    const int fd = Descriptor(s);
    if (fd < 0 || !ValidAddress(to, toLength)) {
        return SOCKET_ERROR;
    }
    if (const int error = SendArgumentsError(buffer, length, flags)) {
        return Fail(error);
    }
    return SentBytes(s, host_socket::SendTo(fd, buffer, static_cast<std::size_t>(length), to->sin_addr.s_addr,
                                            to->sin_port));
}

int recvfrom(SOCKET s, char* buffer, int length, int flags, SOCKADDR_IN* from, int* fromLength) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    NoteReceiveCalled(s);
    // The sender's address is optional, but a caller who asks for it must also pass a length of at
    // least 16.
    if (buffer == nullptr || length < 0 || (from != nullptr && (fromLength == nullptr || *fromLength < kAddressSize))) {
        return Fail(WSAEFAULT);
    }
    if ((flags & ~MSG_PEEK) != 0) {
        return Fail(WSAEOPNOTSUPP);
    }
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    const long n = host_socket::ReceiveFrom(fd, buffer, static_cast<std::size_t>(length), (flags & MSG_PEEK) != 0,
                                            &address, &port);
    if (n < 0) {
        return FailFromHost();
    }
    // Written before the size test, so the sender is known even when the datagram did not fit.
    if (from != nullptr) {
        WriteAddress(from, fromLength, address, port);
    }
    // The count can exceed the buffer when the datagram was larger: 600 bytes for a buffer of 512
    // fail with WSAEMSGSIZE instead of returning 600.
    if (n > length) {
        return Fail(WSAEMSGSIZE);
    }
    return static_cast<int>(n);
}

int getsockname(SOCKET s, SOCKADDR_IN* name, int* nameLength) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    // The length works both ways: the room on entry, the size written on return.
    if (name == nullptr || nameLength == nullptr || *nameLength < kAddressSize) {
        return Fail(WSAEFAULT);
    }
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    if (host_socket::LocalName(fd, &address, &port) != 0) {
        return FailFromHost();
    }
    WriteAddress(name, nameLength, address, port);
    return 0;
}

int getsockopt(SOCKET s, int level, int name, char* value, int* valueLength) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    if (value == nullptr || valueLength == nullptr || *valueLength < static_cast<int>(sizeof(int))) {
        return Fail(WSAEFAULT);
    }
    host_socket::Option option{};
    if (!OptionFor(level, name, &option)) {
        return Fail(WSAENOPROTOOPT);
    }
    int result = 0;
    if (host_socket::GetOption(fd, option, &result) != 0) {
        return FailFromHost();
    }
    // The value of SO_ERROR is itself a host error number, so it needs translating like a failure;
    // 0 stays 0.
    if (option == host_socket::Option::Error) {
        result = WsaErrorFromHostError(result);
    }
    // Copied bytewise because a char buffer need not be aligned for an int.
    std::memcpy(value, &result, sizeof(result));
    *valueLength = sizeof(result);
    return 0;
}

int setsockopt(SOCKET s, int level, int name, const char* value, int valueLength) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    if (value == nullptr || valueLength < static_cast<int>(sizeof(int))) {
        return Fail(WSAEFAULT);
    }
    host_socket::Option option{};
    // OptionFor also accepts SO_ERROR and SO_TYPE for getsockopt, but they can only be read, so
    // they are turned away here.
    if (!OptionFor(level, name, &option) || option == host_socket::Option::Error ||
        option == host_socket::Option::Type) {
        return Fail(WSAENOPROTOOPT);
    }
    int setting = 0;
    std::memcpy(&setting, value, sizeof(setting));
    return host_socket::SetOption(fd, option, setting) == 0 ? 0 : FailFromHost();
}

int ioctlsocket(SOCKET s, long command, std::uint32_t* argument) {
    const int fd = Descriptor(s);
    if (fd < 0) {
        return SOCKET_ERROR;
    }
    if (argument == nullptr) {
        return Fail(WSAEFAULT);
    }
    if (command == FIONBIO) {
        // WSAAsyncSelect makes its socket non-blocking, and it must stay so while notices are
        // registered. Asking for non-blocking again is allowed.
        if (*argument == 0 && HasAsyncSelect(s)) {
            return Fail(WSAEINVAL);
        }
        return host_socket::SetNonBlocking(fd, *argument != 0) == 0 ? 0 : FailFromHost();
    }
    if (command == FIONREAD) {
        int waiting = 0;
        if (host_socket::BytesWaiting(fd, &waiting) != 0) {
            return FailFromHost();
        }
        *argument = static_cast<std::uint32_t>(waiting);
        return 0;
    }
    return Fail(WSAEINVAL);
}

int gethostname(char* name, int length) {
    if (!Started()) {
        return SOCKET_ERROR;
    }
    if (name == nullptr || length <= 0) {
        return Fail(WSAEFAULT);
    }
    char host[256] = {};
    // The size passed is one less than the zeroed array, so the last byte stays a terminator.
    if (host_socket::HostName(host, sizeof(host) - 1) != 0) {
        return FailFromHost();
    }
    // The terminator needs room too: a name of 7 characters fails with length 7 and fits with 8.
    // This test is what keeps the strcpy within the caller's buffer.
    if (std::strlen(host) >= static_cast<std::size_t>(length)) {
        return Fail(WSAEFAULT);
    }
    std::strcpy(name, host);
    return 0;
}

HOSTENT* gethostbyname(const char* name) {
    struct Found {
        HOSTENT entry;
        char name[256];
        std::uint32_t addresses[kMaxHostAddresses];
        char* list[kMaxHostAddresses + 1];
    };
    // Holds the record and all it points to, so the caller frees nothing; the next call on this
    // thread overwrites it.
    thread_local Found found;
    if (!Started()) {
        return nullptr;
    }
    if (name == nullptr) {
        tLastError = WSAEFAULT;
        return nullptr;
    }
    const int count = host_socket::LookUpHost(name, found.addresses, kMaxHostAddresses);
    if (count == 0) {
        tLastError = WSAHOST_NOT_FOUND;
        return nullptr;
    }
    CopyText(found.name, sizeof(found.name), name);
    // Runs one step past the last address so that the list always ends in null: 3 addresses leave
    // entries 3 to 8 null, and 8 leave entry 8.
    for (int i = 0; i <= kMaxHostAddresses; ++i) {
        found.list[i] = i < count ? reinterpret_cast<char*>(&found.addresses[i]) : nullptr;
    }
    found.entry.h_name = found.name;
    found.entry.h_addrtype = AF_INET;
    found.entry.h_length = 4;
    found.entry.h_addr_list = found.list;
    return &found.entry;
}

// Null counts as invalid text; neither case sets the last error here.
std::uint32_t inet_addr(const char* text) {
    std::uint32_t address = INADDR_NONE;
    if (text == nullptr || !host_socket::ParseDotted(text, &address)) {
        return INADDR_NONE;
    }
    return address;
}

char* inet_ntoa(IN_ADDR address) {
    thread_local char text[16];
    host_socket::FormatDotted(address.s_addr, text);
    return text;
}

// Swapping twice restores the value, so one function serves both directions.
std::uint16_t htons(std::uint16_t value) { return Swap16(value); }
std::uint16_t ntohs(std::uint16_t value) { return Swap16(value); }
std::uint32_t htonl(std::uint32_t value) { return Swap32(value); }
std::uint32_t ntohl(std::uint32_t value) { return Swap32(value); }

}  // namespace winsock
