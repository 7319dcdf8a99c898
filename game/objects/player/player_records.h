#pragma once

#include <cstdint>

// The local player's records that the outer loop creates and frees.

// The local player's state record.
struct PlayerState {
    std::int32_t ownObjectId = 0;
    std::int32_t dead = 0;
    std::int32_t movementMode = 0;
    std::int32_t specialAction = 0;
    // 1 while the player's figure shows its special model.
    std::uint8_t specialModel = 0;
    float collisionHeight = 0.0f;
    float collisionRadius1 = 0.0f;
    float collisionRadius2 = 0.0f;
    float standingHeight = 0.0f;
    std::int32_t modeWord = 0;
    std::int32_t rangeLow1 = 0;
    std::int32_t rangeHigh1 = 0;
    std::int32_t rangeLow2 = 0;
    std::int32_t rangeHigh2 = 0;
    // The first and second positions (x, y, z) of the player.
    float firstPosition[3] = {};
    float secondPosition[3] = {};
};

// The player-control record.
struct PlayerControlRecord {
    std::int32_t counters[3] = {};
    std::int32_t word = 0;
    std::int32_t block[5] = {};
    std::int32_t cameraWords[2] = {};
    std::int32_t pendingActions[2] = {};
    std::int32_t chatTarget = 0;
    std::int32_t torch = 0;
    // Milliseconds before a repeated action starts on its own.
    std::int32_t autoActionDelay = 0;
    std::int32_t motionRates[4] = {};
};

// The character name (32 characters), then the account name, the player's
// level and affiliation.
struct PlayerNameRecord {
    char name[32] = {};
    char accountName[32] = {};
    std::int32_t level = 0;
    std::int32_t affiliationId = 0;      // 0: none
    std::uint8_t affiliationByte = 0;
};

// The local player's motion record; only during a world session.
struct PlayerMotion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t heading = 0;  // 0..4095
    std::int32_t onGround = 0;
    float speed1 = 0.0f;
    float speed2 = 0.0f;
    float speed3 = 0.0f;
    std::int32_t stateWords[5] = {};
    float leadingMotion = 0.0f;
    std::int32_t underWater = 0;
};

inline constexpr int kPlayerStatCount = 158;
// Entries of the player's stats that the session messages write.
inline constexpr int kSessionIdStat = 118;
inline constexpr int kSessionValueStat = 119;
inline constexpr int kOwnServerIdStat = 154;

// The records of the run (nullptr while not created).
struct PlayerRecords {
    PlayerState* state = nullptr;
    PlayerControlRecord* control = nullptr;
    PlayerNameRecord* name = nullptr;
    PlayerMotion* motion = nullptr;
    std::int32_t* stats = nullptr;  // kPlayerStatCount entries
};
PlayerRecords& Player();

// Entry index of the player's stats; 0 when out of range or not created.
std::int32_t GetPlayerStat(int index);
void SetPlayerStat(int index, std::int64_t value);

// The timed world-effect object.
class WorldEffectTimer {
public:
    WorldEffectTimer();
    virtual ~WorldEffectTimer();
};
