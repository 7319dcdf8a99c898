/*
 * Hashes a byte string to 32 bits: full 12-byte blocks are added to three words and mixed, then
 * the remainder and the length get one last mixing. SoundNameHash applies this to a
 * zero-terminated name with the fixed seed.
 */
#include "sound/manager/name_hash.h"

#include <cstring>

namespace {

constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;

void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    a -= b; a -= c; a ^= (c >> 13);
    b -= c; b -= a; b ^= (a << 8);
    c -= a; c -= b; c ^= (b >> 13);
    a -= b; a -= c; a ^= (c >> 12);
    b -= c; b -= a; b ^= (a << 16);
    c -= a; c -= b; c ^= (b >> 5);
    a -= b; a -= c; a ^= (c >> 3);
    b -= c; b -= a; b ^= (a << 10);
    c -= a; c -= b; c ^= (b >> 15);
}

// Puts the first byte lowest whatever the machine's byte order, so the bytes 01 02 give 0x0201; a
// count of 0 gives 0.
std::uint32_t Word(const unsigned char* k, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value += static_cast<std::uint32_t>(k[i]) << (8 * i);
    return value;
}

}  // namespace

std::uint32_t Lookup2Hash(const unsigned char* k, std::size_t length, std::uint32_t initial) {
    std::uint32_t a = kGoldenRatio;
    std::uint32_t b = kGoldenRatio;
    std::uint32_t c = initial;
    std::size_t left = length;
    while (left >= 12) {
        a += Word(k, 4);
        b += Word(k + 4, 4);
        c += Word(k + 8, 4);
        Mix(a, b, c);
        k += 12;
        left -= 12;
    }
    c += static_cast<std::uint32_t>(length);
    // The last 11 bytes at most: a and b take up to four each, c the rest
    // above its lowest byte, which holds the length.
    a += Word(k, left < 4 ? left : 4);
    // The test also keeps left - 4 from wrapping, since the sizes are unsigned.
    if (left > 4)
        b += Word(k + 4, left < 8 ? left - 4 : 4);
    if (left > 8)
        c += Word(k + 8, left - 8) << 8;
    Mix(a, b, c);
    return c;
}

std::uint32_t SoundNameHash(const char* name) {
    return Lookup2Hash(reinterpret_cast<const unsigned char*>(name), std::strlen(name), kSoundNameHashSeed);
}
