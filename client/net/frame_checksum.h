#pragma once

#include <cstddef>
#include <cstdint>

// The 16-bit checksum that ends every client frame: two running byte sums
// from a seed shared with the service; high byte 0 - (A + B), low byte B,
// stored high byte first.

inline constexpr std::uint8_t kFrameChecksumSeed = 0x5C;

std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::size_t count);
