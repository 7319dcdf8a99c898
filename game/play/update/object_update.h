#pragma once

#include <array>
#include <cstdint>

struct PlayerState;

// The per-frame update of every reported object: dead reckoning between
// server messages with collision, steering to target points and followed
// objects, acceleration, turning, heading smoothing, floor clamping, corpse
// timers and the frame's lists of shadow candidates, receivers, riders and
// colliding ground objects.

inline constexpr int kShadowListSize = 20;

struct ShadowCandidate {
    std::int32_t id = 0;
    std::int32_t distance = 0;
    std::int32_t heightDifference = 0;
    std::int32_t isModel = 0;
};

struct ShadowReceiver {
    std::int32_t id = 0;
    std::int32_t isModel = 0;
};

// The lists one frame of the update builds.
struct ObjectFrameLists {
    std::array<ShadowCandidate, kShadowListSize> candidates{};
    int candidateCount = 0;
    std::array<ShadowReceiver, kShadowListSize> receivers{};
    int receiverCount = 0;
    std::array<std::int32_t, 2000> riders{};
    int riderCount = 0;
    // In-use ground objects with a radius above 7, and the creatures and
    // players of that size (live players only).
    std::array<std::int32_t, 2000> collisionObjects{};
    int collisionCount = 0;
    std::array<std::int32_t, 2000> collidingFigures{};
    int collidingFigureCount = 0;
};
const ObjectFrameLists& ObjectLists();

// The whole frame, dt in 0.1 ms.
void UpdateGameObjects(PlayerState& player, std::int32_t dt);
// One frame of dead reckoning with collision.
void MoveGameObject(PlayerState& player, std::int32_t id, std::int32_t dt);
void SteerGameObject(std::int32_t id);
void AccelerateGameObject(std::int32_t id, std::int32_t dt);
// True while turning.
bool TurnGameObject(std::int32_t id, std::int32_t dt);
// True while a smoothing runs.
bool SmoothObjectMotion(std::int32_t id, std::int32_t dt);
void ClampCreatureToFloor(std::int32_t id);
// Puts an object on the higher floor of two ground picks below it (at its
// point and 1..8 units off in x and y), or of the first alone without
// offsetProbe; false when none hits, the object then stays where it is, at
// least 1 above the floor.
bool ClampObjectToFloor(std::int32_t id, bool offsetProbe = true);
// Pick the floor under the object and set its z and height above the floor.
void SettleObjectOnGround(int object);
// A blocked creature turns away: result 2 blocked in x, 3 in y, 100 + id by
// another object.
void DeflectCreature(std::int32_t result, std::int32_t id);
// Sinks a corpse (from 10 s before its end) or a destroyed object and ends
// it when its timer runs out.
void TickCorpse(std::int32_t id, std::int32_t dt);
// The heading from the object to the point, 0..4095.
int HeadingToPoint(std::int32_t id, float x, float y);
