#pragma once

#include <cstdint>

// A NIF file version a.b.c.d packed as bytes from high to low.
constexpr uint32_t NiStreamVersion(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

inline constexpr uint32_t kNiOldestReadVersion = NiStreamVersion(3, 3, 0, 11);
inline constexpr uint32_t kNiWriteVersion = NiStreamVersion(10, 1, 0, 0);
