#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// A Winsock 1.1 shaped socket layer over the host's sockets: IPv4 stream and
// datagram sockets with the Windows constants, error numbers and the
// notification of socket events by window message. Everything lives in the
// namespace winsock so that it never meets the host's socket names; a file
// that includes this header must not include the host's socket headers.

namespace winsock {

using SOCKET = std::uint32_t;
inline constexpr SOCKET INVALID_SOCKET = 0xFFFFFFFFu;
inline constexpr int SOCKET_ERROR = -1;

inline constexpr std::uint16_t MAKEWORD(unsigned low, unsigned high) {
    return static_cast<std::uint16_t>((low & 0xFF) | ((high & 0xFF) << 8));
}
inline constexpr std::uint16_t kWinsockVersion11 = MAKEWORD(1, 1);
inline constexpr std::uint16_t kWinsockHighestVersion = MAKEWORD(2, 2);

inline constexpr int AF_INET = 2;
inline constexpr int SOCK_STREAM = 1;
inline constexpr int SOCK_DGRAM = 2;
inline constexpr int IPPROTO_TCP = 6;
inline constexpr int IPPROTO_UDP = 17;
inline constexpr std::uint32_t INADDR_ANY = 0;
inline constexpr std::uint32_t INADDR_NONE = 0xFFFFFFFFu;

inline constexpr int SOL_SOCKET = 0xFFFF;
inline constexpr int SO_REUSEADDR = 0x0004;
inline constexpr int SO_BROADCAST = 0x0020;
inline constexpr int SO_SNDBUF = 0x1001;
inline constexpr int SO_RCVBUF = 0x1002;
inline constexpr int SO_ERROR = 0x1007;
inline constexpr int SO_TYPE = 0x1008;
inline constexpr int TCP_NODELAY = 0x0001;

inline constexpr long FIONBIO = static_cast<long>(0x8004667Eu);
inline constexpr long FIONREAD = 0x4004667F;

inline constexpr int MSG_PEEK = 0x2;

// Network events of WSAAsyncSelect and the long parameter of their message:
// the event in the low word, the error number in the high word.
inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_OOB = 0x04;
inline constexpr long FD_ACCEPT = 0x08;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;

inline constexpr LPARAM WSAMAKESELECTREPLY(unsigned event, unsigned error) {
    return static_cast<LPARAM>((event & 0xFFFFu) | ((error & 0xFFFFu) << 16));
}
inline constexpr unsigned WSAGETSELECTEVENT(LPARAM lParam) { return static_cast<unsigned>(lParam) & 0xFFFFu; }
inline constexpr unsigned WSAGETSELECTERROR(LPARAM lParam) { return (static_cast<unsigned>(lParam) >> 16) & 0xFFFFu; }

// Error numbers reported by WSAGetLastError and in notifications.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSASYSNOTREADY = 10091;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSANO_DATA = 11004;

struct IN_ADDR {
    std::uint32_t s_addr = 0;  // network byte order
};

// The 16-byte IPv4 socket address.
struct SOCKADDR_IN {
    std::int16_t sin_family = 0;
    std::uint16_t sin_port = 0;  // network byte order
    IN_ADDR sin_addr;
    char sin_zero[8] = {};
};
static_assert(sizeof(SOCKADDR_IN) == 16);

inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

struct WSADATA {
    std::uint16_t wVersion = 0;
    std::uint16_t wHighVersion = 0;
    char szDescription[WSADESCRIPTION_LEN + 1] = {};
    char szSystemStatus[WSASYS_STATUS_LEN + 1] = {};
    std::uint16_t iMaxSockets = 0;
    std::uint16_t iMaxUdpDg = 0;
};

inline constexpr int kMaxHostAddresses = 8;

// A looked-up host: its name and its IPv4 addresses (network byte order),
// the list ended by a null entry as in the classic record.
struct HOSTENT {
    char* h_name = nullptr;
    std::int16_t h_addrtype = 0;
    std::int16_t h_length = 0;
    char** h_addr_list = nullptr;
};

// Start-up: version is the highest the caller can use (major in the low
// byte). Fills data with the version the layer will use (the lower of the
// request and 2.2) and returns 0, or WSAVERNOTSUPPORTED below 1.1.
int WSAStartup(std::uint16_t version, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

SOCKET socket(int af, int type, int protocol);
int closesocket(SOCKET s);
int bind(SOCKET s, const SOCKADDR_IN* name, int nameLength);
// A non-blocking connect returns SOCKET_ERROR with WSAEWOULDBLOCK while it
// is in progress; its result arrives as FD_CONNECT.
int connect(SOCKET s, const SOCKADDR_IN* name, int nameLength);
int recv(SOCKET s, char* buffer, int length, int flags);
// May send fewer bytes than asked on a non-blocking socket.
int send(SOCKET s, const char* buffer, int length, int flags);
int sendto(SOCKET s, const char* buffer, int length, int flags, const SOCKADDR_IN* to, int toLength);
int recvfrom(SOCKET s, char* buffer, int length, int flags, SOCKADDR_IN* from, int* fromLength);
int getsockname(SOCKET s, SOCKADDR_IN* name, int* nameLength);
// Options of level SOL_SOCKET (SO_RCVBUF, SO_SNDBUF, SO_ERROR, SO_TYPE,
// SO_REUSEADDR, SO_BROADCAST) and IPPROTO_TCP (TCP_NODELAY); values are ints.
int getsockopt(SOCKET s, int level, int name, char* value, int* valueLength);
int setsockopt(SOCKET s, int level, int name, const char* value, int valueLength);
// FIONBIO (argument non-zero: non-blocking) and FIONREAD (bytes waiting).
int ioctlsocket(SOCKET s, long command, std::uint32_t* argument);

int gethostname(char* name, int length);
// The record stays valid until the next call on this thread.
HOSTENT* gethostbyname(const char* name);
// Dotted text to an address in network byte order; INADDR_NONE when invalid.
std::uint32_t inet_addr(const char* text);
// Dotted text of an address; the buffer stays valid until the next call on
// this thread.
char* inet_ntoa(IN_ADDR address);

std::uint16_t htons(std::uint16_t value);
std::uint16_t ntohs(std::uint16_t value);
std::uint32_t htonl(std::uint32_t value);
std::uint32_t ntohl(std::uint32_t value);

// Asks for message msg to window hwnd on the events (FD_* bits); 0 events
// cancels. Makes the socket non-blocking. The message carries the socket as
// its word parameter and WSAMAKESELECTREPLY(event, error) as its long one.
int WSAAsyncSelect(SOCKET s, HWND hwnd, UINT msg, long events);

}  // namespace winsock
