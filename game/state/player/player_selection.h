#pragma once

#include <cstdint>

// What player control keeps about the player's selections, movement keys and
// flags, read by the client messages that report them.
struct PlayerSelection {
    // Object indices, 0 for none.
    std::int32_t currentTarget = 0;
    std::int32_t secondSelection = 0;
    std::int32_t secondSelectionServerId = 0;  // the second target's server id
    std::int32_t thirdSelection = 0;
    // The ground target is set when its x is not 0.0.
    float groundTargetX = 0.0f;
    float groundTargetY = 0.0f;
    float groundTargetZ = 0.0f;
    // 1999 while a ground target is set by the service (ground assist).
    std::int32_t groundTargetState = 0;
    // Bits 0-3: the four direction keys; bits 4 and 5: two further keys.
    std::uint32_t movementKeys = 0;
    // Set when the player moved since the last position report.
    std::int32_t moved = 0;
    // The player's state flag word and second state flag.
    std::int32_t stateFlags = 0;
    std::int32_t secondStateFlag = 0;
    // Asks the next position report to be a full one.
    std::int32_t forcedFullUpdate = 0;
    // Server id of the last object that attacked the player; 0 none.
    std::int32_t lastAttacker = 0;

    bool operator==(const PlayerSelection&) const = default;
};

inline constexpr float kGroundTargetRange = 4096.0f;

// The ground target is set and lies within kGroundTargetRange of the player
// in x and y.
bool IsGroundTargetInRange();
