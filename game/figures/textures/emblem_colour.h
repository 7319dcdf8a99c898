#pragma once

#include <cstdint>

// A packed emblem colour (a value of 256 or more on items and objects): bits
// 0-6 colour, 7-8 pattern, 9-16 insignia. A smaller value is a tint number.
inline constexpr std::uint32_t kFirstPackedEmblem = 256;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

struct EmblemParts {
    int pattern = 0;
    int colour = 0;
    int insignia = 0;
};
EmblemParts UnpackEmblemColour(std::uint32_t packed);
bool IsPackedEmblem(std::uint32_t value);
