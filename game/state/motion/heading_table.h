#pragma once

#include <cstdint>

// Headings 0..4095 for a full turn, 0 facing +y and 1024 facing -x. The
// sine and cosine are 16.16 fixed point: round(65536 sin(2 pi h / 4096)).

inline constexpr int kHeadingUnits = 4096;

std::int32_t HeadingSine(int heading);
std::int32_t HeadingCosine(int heading);
// A heading brought into 0..4095.
int WrapHeading(int heading);
