#pragma once

#include <cstdint>

#include "platform/net/winsock.h"

struct NetLinkBlock;

// The stream socket of a link to the game service: connect, the read notices
// that fill the link's receive ring, and the sends that drain its send ring.
// The functions without a link work on ServiceLink().

// Starts a non-blocking connect to the service address and port in use of
// SocketConfig. 0 when the connect has started (or the socket is already
// open), 1 on any other failure.
int OpenTcpSocket();
// Message 1026: connect, read and close notices of the stream socket.
int OnTcpSocketEvent(winsock::SOCKET socket, LPARAM event);
// The read of a read notice, for the world session's own polling: the bytes
// read or 0. A read takes at most the room left in the receive ring; what
// does not fit stays in the socket.
int PollTcpReceive();
int ResumeTcpReceive(NetLinkBlock& link);
// Posts the close notice, so that the close runs through OnTcpSocketEvent.
void RequestTcpClose();
void RequestTcpClose(NetLinkBlock& link);
// Appends framed bytes to the link's send ring and flushes (twice when the
// bytes wrap past the ring's end). The length when the flush attempted a
// send, 0 when it did not, -1 when the bytes do not fit even after flushing
// (nothing is queued then).
int QueueTcpBytes(NetLinkBlock& link, const std::uint8_t* data, int length);
// Sends one contiguous piece of the send ring (at most 32000 bytes). 1 when a
// send was attempted, 0 when there was nothing to send or no connection.
int FlushTcpSend(NetLinkBlock& link);
// Ends the connection after a protocol fault: the reason goes to the logs,
// the socket is closed and the link reported lost as on a close notice.
void DropTcpConnection(NetLinkBlock& link, const char* reason);

// Called when the stream socket closes (the log-in is then void). The
// floors above hand it in at start-up.
using StreamClosedHook = void (*)();
void SetStreamClosedHook(StreamClosedHook hook);
