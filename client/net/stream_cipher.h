#pragma once

#include <cstddef>
#include <cstdint>

// The link's stream cipher. Every frame starts again from the same 256-byte
// state; the upper half of a frame is processed before the lower half, and the
// plain bytes feed the running index, so deciphering needs the plain result.

inline constexpr int kStreamStateSize = 256;
inline constexpr int kSessionKeySize = 64;

// Keeps a link's cipher state; a link holds at most one (NetLinkBlock).
class StreamCipher {
public:
    void StoreState(const std::uint8_t* state);
    void CopyState(std::uint8_t* out) const;
    const std::uint8_t* State() const { return state_; }

private:
    std::uint8_t state_[kStreamStateSize] = {};
};

// Derives the 256-byte state from a 64-byte session key (the classic key
// schedule over the key repeated).
void ScheduleStreamKey(const std::uint8_t* key, std::uint8_t* state);

// Encipher or decipher the bytes in place from a private copy of the state.
// Return 1, or 0 without touching anything when a pointer is missing or the
// length is 0.
int StreamEncrypt(std::uint8_t* data, std::size_t length, const std::uint8_t* state);
int StreamDecrypt(std::uint8_t* data, std::size_t length, const std::uint8_t* state);
