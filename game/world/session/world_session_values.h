#pragma once

#include <cstdint>

// The world's values that the world session sets and clears.

inline constexpr int kDoorStateEntries = 100;

struct WorldSessionValues {
    float farViewDistance = 0.0f;
    float farViewStep = 0.0f;
    std::int32_t entering = 0;
    std::int32_t zoneChange = 0;
    std::int32_t entryWords[2] = {};
    std::int32_t doorStates[kDoorStateEntries] = {};
    // 1 when the zone arrival allowed the view under water.
    std::int32_t divingViewsAllowed = 0;
    // The night lights: -1 at the start of a session, then 1 on and 0 off.
    std::int32_t dayNightSwitch = -1;
    // The world's six per-frame counters that WriteFrameStats writes.
    std::int32_t frameCounters[6] = {};
};
WorldSessionValues& WorldSession();

// Zeroes the world's per-session block: the six frame counters, which each
// session counts from 0. The values the join has already set (the door
// states, the diving view, the entry words) are left alone.
void ResetWorldSessionBlock();
