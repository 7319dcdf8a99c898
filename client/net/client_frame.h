#pragma once

#include <cstdint>

struct NetLinkBlock;

// Writes the plain client frame (header, payload cut to 2048 bytes,
// checksum) into frame, which holds kFrameBufferSize bytes, using the link's
// current TCP sequence number and the session id. Returns the payload length
// n; the frame is n + 12 bytes.
int BuildClientFrame(const NetLinkBlock& link, std::uint8_t* frame, const void* payload, int code, int length,
                     int parameter);

void WriteBigEndian16(std::uint8_t* at, int value);
int ReadBigEndian16(const std::uint8_t* at);
