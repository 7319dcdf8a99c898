#pragma once

#include <cstddef>
#include <cstdint>

// Thin calls into the host's IPv4 sockets with neutral names, so that the
// Winsock-shaped layer never sees the host's socket headers. Failures return
// -1 and leave the host's error number for LastHostError. Addresses and ports
// are in network byte order.

namespace host_socket {

enum class Option { ReceiveBuffer, SendBuffer, Error, Type, ReuseAddress, Broadcast, NoDelay };

inline constexpr unsigned kPollReadable = 1;
inline constexpr unsigned kPollWritable = 2;
inline constexpr unsigned kPollError = 4;
inline constexpr unsigned kPollHangUp = 8;

int Create(bool stream);
int Close(int fd);
int SetNonBlocking(int fd, bool on);
int Bind(int fd, std::uint32_t address, std::uint16_t port);
int Connect(int fd, std::uint32_t address, std::uint16_t port);
long Receive(int fd, void* buffer, std::size_t length, bool peek);
long Send(int fd, const void* buffer, std::size_t length);
long SendTo(int fd, const void* buffer, std::size_t length, std::uint32_t address, std::uint16_t port);
// Returns the datagram's full length even when only length bytes fitted.
long ReceiveFrom(int fd, void* buffer, std::size_t length, bool peek, std::uint32_t* address,
                 std::uint16_t* port);
int LocalName(int fd, std::uint32_t* address, std::uint16_t* port);
// Option values are ints; the error option yields a host error number.
int GetOption(int fd, Option option, int* value);
int SetOption(int fd, Option option, int value);
int BytesWaiting(int fd, int* count);
// The socket's current state without waiting: kPoll* bits, 0 when nothing
// is ready, or -1 when the descriptor is not valid.
int PollNow(int fd, bool wantRead, bool wantWrite);

int HostName(char* name, std::size_t length);
// IPv4 addresses of a host name or dotted text; the count found, 0 when none.
int LookUpHost(const char* name, std::uint32_t* addresses, int maxAddresses);
// Classic dotted text (a.b.c.d, a.b.c, a.b, a; decimal, octal or hex parts).
bool ParseDotted(const char* text, std::uint32_t* address);
// "a.b.c.d" into out (at least 16 bytes).
void FormatDotted(std::uint32_t address, char* out);

int LastHostError();
// The host's error numbers that the layer treats specially.
bool IsWouldBlock(int error);
bool IsInProgress(int error);

}  // namespace host_socket
