#pragma once

#include <cstdint>

// Milliseconds until the next interaction may be sent; the per-frame key
// handler lowers it by the elapsed time, down to 0.
extern std::int32_t InteractionCooldown;

inline constexpr std::int32_t kTrainCooldownMs = 1000;
inline constexpr std::int32_t kSlotInteractCooldownMs = 200;
