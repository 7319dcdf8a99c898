#pragma once

#include <cstdint>

struct NetLinkBlock;

// Client frames out over both sockets and server frames cut from a link's
// receive ring and from datagrams. All header fields are big-endian. The two
// sends, which every message builder calls, go out on ServiceLink(); the rest
// work on the link they are handed.
//
// Client frame: length n, sequence, session id, parameter word, 0, code,
// n payload bytes, checksum (n + 12 bytes, n at most 2048).
// Server stream frame: length n, code, payload (n + 3 bytes).
// Server datagram frame: length n, sequence, code, payload (n + 5 bytes).

inline constexpr int kMaxClientPayload = 2048;
inline constexpr int kClientHeaderSize = 10;
inline constexpr int kFrameBufferSize = 2060;
inline constexpr int kTcpServerHeaderSize = 3;
inline constexpr int kUdpServerHeaderSize = 5;
inline constexpr int kDatagramBufferSize = 10000;

// Builds, protects (by LinkState) and queues one client frame; advances the
// TCP sequence number. Returns the bytes queued, 0 when offline or when the
// frame was refused.
int SendTcpFrame(const void* payload, int code, int length, int parameter);
// The same frame, never enciphered, with the current sequence number, as one
// datagram to the peer. Returns the payload length, 0 when offline.
int SendUdpFrame(const void* payload, int code, int length, int parameter);

// Takes one whole server frame from the link's receive ring, deciphers it
// once the cipher is on, hands out its code, length and payload (the buffer
// holds kFrameBufferSize bytes) and counts it: 1, or 0 when no whole frame
// is waiting (nothing consumed). A length field beyond the frame buffer drops
// the connection.
int NextTcpFrame(NetLinkBlock& link, std::uint8_t* payload, int* code, int* length);
// Parses the frame at offset (deciphering it in place once the cipher is
// on); the offset of the next frame, or 0 when the frame does not fit.
int ParseUdpFrames(NetLinkBlock& link, std::uint8_t* datagram, int offset, int size, std::uint8_t* payload, int* code, int* length);
// Counts the datagram frames lost before this sequence number.
void CountUdpLoss(NetLinkBlock& link, int sequence);

// Receives one server frame: its code, payload (writable, at most
// kFrameBufferSize bytes) and length.
using ServerFrameSink = void (*)(int code, std::uint8_t* payload, int length);

// Hands every whole frame waiting in the link's receive ring to the sink, in
// order; returns how many. When a read notice found the ring full, the bytes
// it left in the socket are read once the ring has room, and their frames
// handed on too.
int DrainTcpFrames(NetLinkBlock& link, ServerFrameSink sink);
// Reads every waiting datagram and hands each of its frames to the sink, in
// order; returns how many frames.
int DrainUdpDatagrams(NetLinkBlock& link, ServerFrameSink sink);
