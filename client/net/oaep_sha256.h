#pragma once

#include <cstddef>
#include <cstdint>

// MGF1 with SHA-256 and the link's OAEP encoding of one public-key chunk.

// The six-letter label whose digest both ends put into every encoded chunk.
inline constexpr char kOaepLabel[] = "tunnel";
// Bytes the encoding adds around a message: the lead byte, the masked seed,
// the label digest and the separator byte.
inline constexpr int kOaepOverhead = 66;

// MGF1 mask: blocks SHA-256(seed || 32-bit big-endian counter from 0), the
// last one cut to fit. Returns 0, or -1 when the digest layer refuses a piece.
int Mgf1Sha256(const std::uint8_t* seed, std::size_t seedLength, std::uint8_t* output, std::size_t outputLength);

// Encodes the message into k bytes: a random seed masks the data block, the
// data block masks the seed, and the lead byte is 1. Returns 0, -4 when the
// message is longer than k - 66, -3 when the mask buffer cannot grow, -999
// when the random source fails.
int OaepEncodeSha256(const std::uint8_t* input, std::size_t length, std::uint8_t* output, std::size_t k);
