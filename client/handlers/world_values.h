#pragma once

#include <cstdint>

// Values of the world that the player-object and world-variant messages set.

inline constexpr int kAreaLabelSize = 64;
extern char AreaLabel[kAreaLabelSize];
extern std::int32_t InstanceValueA;
extern std::int32_t InstanceValueB;
extern std::uint8_t InstanceFlag;
extern std::int32_t UnderwaterStart;
extern std::int32_t RegionNumber;
// 0..26, and the flag that asks the world update to reload variant pieces.
extern std::int32_t WorldVariant;
extern std::uint8_t WorldRefresh;
