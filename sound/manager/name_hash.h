#pragma once

#include <cstddef>
#include <cstdint>

// The sound manager's name hash: Bob Jenkins' 1996 hash function (lookup2),
// over the bytes of a name, with the manager's initial value.
inline constexpr std::uint32_t kSoundNameHashSeed = 0x67520592;

std::uint32_t Lookup2Hash(const unsigned char* bytes, std::size_t length, std::uint32_t initial);
std::uint32_t SoundNameHash(const char* name);
