#pragma once

#include <cstdint>

// The player's fighting and living state that the service's combat and
// death messages set and player control reads.
struct PlayerCombat {
    // 1 in combat mode.
    std::int32_t inCombat = 0;
    // 0, or the ms after which player control sheathes the weapons.
    std::int32_t sheathDelay = 0;
    // Set to 5000 when the player dies; player control counts it down.
    std::int32_t deathTimer = 0;
    std::int32_t deathTimerValue = 0;
    // While set, a revival message for the player is ignored.
    std::int32_t revivalLock = 0;
};
PlayerCombat& Combat();
