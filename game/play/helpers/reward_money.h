#pragma once

#include <cstdint>

// The money a quest rewards, in copper: the amount of the level (levels
// above 49 count as 49) times the percentage (at most 100).
std::uint64_t RewardMoney(std::uint8_t level, std::uint8_t percent);
