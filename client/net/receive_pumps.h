#pragma once

#include <cstdint>

// The two receive pumps of the world session and the waits: window
// messages first, then every whole server frame to the dispatcher.

// Receives one server frame: its code, payload (writable, at most
// kFrameBufferSize bytes) and length.
using ServerFrameSink = void (*)(int code, std::uint8_t* payload, int length);

// Hands every whole frame waiting in ReceiveRing to the sink, in order;
// returns how many.
int DrainTcpFrames(ServerFrameSink sink);
// Reads every waiting datagram and hands each of its frames to the sink, in
// order; returns how many frames.
int DrainUdpDatagrams(ServerFrameSink sink);

// ClearMessages, then (online) every whole TCP frame to DispatchServerMessage
// between trace marks 99 and 98. Returns what ClearMessages returned.
std::uint64_t ReceiveTcpPump();
// ClearMessages, then (online) every frame of every waiting datagram to
// DispatchServerMessage between trace marks 97 and 96. Returns what
// ClearMessages returned, or 0 when offline.
std::uint64_t ReceiveUdpPump();
