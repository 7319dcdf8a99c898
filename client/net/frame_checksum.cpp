/*
 * Computes a checksum that depends on byte order as well as byte values, because the second sum
 * accumulates the first.
 */
#include "client/net/frame_checksum.h"

std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t a = kFrameChecksumSeed;
    std::uint8_t b = kFrameChecksumSeed;
    for (std::size_t i = 0; i < count; ++i) {
        a = static_cast<std::uint8_t>(a + bytes[i]);
        b = static_cast<std::uint8_t>(b + a);
    }
    // For the single byte 0x01, a is 0x5D and b is 0xB9, giving 0xEAB9.
    const std::uint8_t high = static_cast<std::uint8_t>(0 - (a + b));
    return static_cast<std::uint16_t>((high << 8) | b);
}
