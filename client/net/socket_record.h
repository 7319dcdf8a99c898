#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/net/winsock.h"

// The stream and datagram sockets of the link to the game service. Both run
// non-blocking and report through messages to the main window. Main thread
// only.

inline constexpr UINT kUdpSocketMessage = 1025;
inline constexpr UINT kTcpSocketMessage = 1026;
// Largest single read of the stream socket and largest single send.
inline constexpr int kMaxTcpRead = 2060;
inline constexpr int kMaxTcpSend = 32000;

struct SocketRecord {
    winsock::SOCKET handle = winsock::INVALID_SOCKET;
    // The service's address (stream) or the current datagram peer.
    winsock::SOCKADDR_IN peer;
    // Sender of the last datagram read.
    winsock::SOCKADDR_IN lastSource;
    std::uint32_t peerAddressCopy = 0;
    winsock::WSADATA startup;
    // 1 once usable: datagram after set-up, stream after the connect notice.
    std::int32_t open = 0;
};

// The socket's local address as dotted text (at least 16 bytes) and its port
// in host byte order. Returns 1.
int GetLocalSocketAddress(const SocketRecord* record, char* text, int* port);

// Points the record at the service address (dotted text) and port.
void SetSocketPeer(SocketRecord* record, const char* address, int port);

// Starts the sockets library for this record, requiring version 1.1 back.
bool StartSocketsLibrary(SocketRecord* record);
