#pragma once

#include <cstddef>
#include <cstdint>

// The far end of the socket tests, on the host's own sockets (kept apart
// from the Winsock-shaped names). Ports are in host byte order.

int PeerListen(std::uint16_t* port);
// Waits up to timeoutMs for a connection; -1 when none came.
int PeerAccept(int listener, int timeoutMs);
bool PeerSend(int fd, const void* data, std::size_t length);
// Reads what is waiting within timeoutMs; the byte count.
std::size_t PeerReceive(int fd, void* data, std::size_t length, int timeoutMs);
void PeerClose(int fd);
// Closes with a reset instead of an orderly end.
void PeerReset(int fd);
// A loopback port with nothing listening on it.
std::uint16_t PeerUnusedPort();
