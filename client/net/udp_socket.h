#pragma once

#include <cstddef>

#include "platform/net/winsock.h"

struct NetLinkBlock;

// The datagram socket of a link: its set-up, the peer, single datagrams out
// and in, and its close through message 1025. The functions without a link
// work on ServiceLink().

// Opens, sizes, binds (port 0 on the dotted address, or on the first
// address of the local host name when none is given) and registers the
// socket for its close notice. 0 on success or when already open, 1 when the
// start-up, the socket or the registration fails.
int OpenUdpSocket(const char* localAddress);
int SetUdpPeer(const char* address, int port);
// One datagram to the peer: the byte count or -1; 0 when not open or empty.
int SendDatagram(NetLinkBlock& link, const void* data, int length);
// One datagram into the buffer: the byte count, or 0 when none is waiting or
// on any error.
int ReceiveDatagram(NetLinkBlock& link, void* buffer, int size);
// ReceiveDatagram, with the bytes counted for the statistics.
int ReadUdpDatagram(NetLinkBlock& link, void* buffer, int size);
// Message 1025: closes the socket on its close notice.
int OnUdpSocketEvent(winsock::SOCKET socket, LPARAM event);
// Posts the close notice, so that the close runs through OnUdpSocketEvent.
void RequestUdpClose();
void RequestUdpClose(NetLinkBlock& link);
