#pragma once

#include <cstddef>
#include <cstdint>

// SHA-256 of a message whose total length is announced up front. Pieces are
// fed one 64-byte block at a time; the final piece may be shorter and must end
// the message exactly, the padding tail prepared at start completes it.

inline constexpr int kSha256DigestSize = 32;
inline constexpr int kSha256BlockSize = 64;

struct Sha256State {
    std::uint32_t words[8];
    std::uint64_t totalLength;   // announced message length in bytes
    std::uint64_t fedLength;     // bytes fed so far
    std::uint8_t tail[72];       // 0x80, zeros, 64-bit bit count
    int tailLength;              // 64 - r or 128 - r for r = total % 64
    bool final;
};

// Starts a digest of totalLength bytes. Returns 0.
int Sha256Init(Sha256State* state, std::uint64_t totalLength);
// Feeds one 64-byte block, or the final shorter piece. Returns 0, or -1 for a
// short piece that does not end the message and for data past the end.
int Sha256Process(Sha256State* state, const std::uint8_t* data, std::size_t length);
// Writes the 32-byte digest; -1 while the announced length is not yet fed.
int Sha256Done(Sha256State* state, std::uint8_t* digest);

// The digest of one contiguous buffer, fed through the pieces above.
int Sha256Digest(const std::uint8_t* data, std::size_t length, std::uint8_t* digest);
