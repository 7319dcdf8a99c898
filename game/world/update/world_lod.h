#pragma once

#include <array>
#include <cstdint>

// The world's streaming pass and the list of zone-boundary segments near the
// player.

inline constexpr int kNearBoundaryEntries = 50;
// Milliseconds gathered before a streaming pass; a pass at or above
// kForcedLodPass is forced.
inline constexpr int kLodPassInterval = 1000;
inline constexpr int kForcedLodPass = 10000;

enum NearBoundaryState : std::int32_t {
    kBoundaryNotSeen = 0,
    kBoundaryNew = 1,
    kBoundaryStillNear = 2,
};

struct NearBoundaryEntry {
    std::int32_t inUse = 0;
    std::int32_t zoneSlot = 0;
    std::int32_t record = 0;
    std::int32_t segment = 0;
    std::int32_t state = kBoundaryNotSeen;
};

inline constexpr int kPendingCellEntries = 50;
// While fewer cells than this wait, a pass places one of them.
inline constexpr int kPlaceAllPendingCells = 10;

// A terrain cell whose fixtures are still to be placed.
struct PendingCellEntry {
    std::uint8_t inUse = 0;
    std::uint8_t cellX = 0;
    std::uint8_t cellY = 0;
};

struct WorldLodState {
    std::int32_t accumulator = kForcedLodPass;
    std::int32_t lastArea = -1;
    std::int32_t lastZoneSlot = -1;
    // Counts every bound cell, also those a full list dropped.
    std::int32_t pendingCount = 0;
    std::array<PendingCellEntry, kPendingCellEntries> pendingCells{};
    std::array<NearBoundaryEntry, kNearBoundaryEntries> nearBoundaries{};
};
WorldLodState& WorldLod();

// ms = -1 resets the streaming state (zone entry); other values gather
// towards the next pass. Returns true when a pass ran (forced or not).
bool WldUpdateWorldLOD(int ms);
// Empties the near boundary list.
void ClearNearBoundaries();
// The proximity step of the 3 x 3 cells around the player: the fixtures
// (by their collision radius, 1 standing for 1024) and zone-boundary walls
// near the player join the collision groups, far ones leave them; fixtures
// within their radius + 2048 cast the fixture shadow (not while the player
// is in a house), which is centred on the player; under water in an outdoor
// zone the ground caustics are laid anew on those fixtures and the ground
// around the player.
void UpdateNearFixtures();
// The zone-jump quads of a zone slot joining or leaving the player group
// (nothing for slot -1).
void AddZoneJumpNodes(int zoneSlot);
void RemoveZoneJumpNodes(int zoneSlot);

// Marks the boundary segments of the zone slot whose box (the segment's
// extent widened by 1024 on every side) holds the point: a segment already
// listed becomes "still near", a new one takes the first free entry as "new"
// (a full list drops it). Returns the number of near segments; 0 for slot -1.
int CollectNearBoundarySegments(int zoneSlot, float x, float y);
// Adds the walls of new entries, removes those not seen in this pass,
// compacts the list and sets every state back to "not seen".
void ApplyNearBoundaryChanges();
