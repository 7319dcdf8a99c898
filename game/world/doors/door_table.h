#pragma once

#include <array>
#include <cstdint>

#include "game/world/doors/door_collect.h"

// The doors and animations near the player: one table of 250 entries played
// frame by frame, and the tree objects that stand for scenery trees in the
// object table.

inline constexpr int kDoorEntries = 250;
inline constexpr int kDoorOwners = 1024;
inline constexpr int kTreeObjects = 50;

// State door states; plain doors use the motion as +1 opening, -1 closing.
enum DoorState : std::int32_t {
    kDoorClosed = 0,
    kDoorOpening = 1,
    kDoorOpen = 2,
    kDoorClosing = 3,
};

// Commands of WldSetDoorState.
enum DoorCommand : int {
    kDoorToggle = -1,
    kDoorClose = 0,
    kDoorOpenCommand = 1,
};

struct DoorEntry {
    std::int32_t inUse = 0;
    std::int32_t owner = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::int32_t frames = 0;
    std::int32_t middleFrame = 0;
    float time = 0.0f;
    std::int32_t motion = 0;
    std::int32_t distance = 0;
    std::int32_t closedFrames = 0;
    std::int32_t openingFrames = 0;
    std::int32_t openFrames = 0;
    std::int32_t closingFrames = 0;
    std::int32_t alwaysCollide = 0;
    std::int32_t soundNumber = 0;
    std::int32_t soundHandle = 0;
};

struct TreeObject {
    std::int32_t owner = 0;
    std::int32_t objectId = 0;
    std::int32_t nodeId = 0;
};

const std::array<DoorEntry, kDoorEntries>& DoorTable();
const std::array<TreeObject, kTreeObjects>& TreeObjectTable();

// 1 added (or the table is full), 0 skipped: a tree makes a tree object
// instead; a marked owner (0 to 1023) or an entry with the id of the same
// family (doors, animations) already there skip it.
int AddDoor(const DoorNodeInfo& info, int owner, float x, float y, float z);
// Clears the owner's entries (of every kind when kind is 0) and its mark.
void RemoveDoors(int kind, int owner);
// Empties the table, the owner marks and the tree objects.
void ClearDoors();
// 1 when the owner (0 to 1023) was marked, 0 out of range.
int MarkDoorOwnerLoaded(int owner);

// Advances every entry by the frame's milliseconds.
void UpdateDoors(float dtMs);

void CreateTreeObject(int owner, float x, float y, float z, int distance, int id);
// Owner 0 removes every tree object.
void RemoveTreeObjects(int owner);

// The door's scenery node, through the owner's node of the current world
// kind: its animation posed at a time, its collision on or off, a state
// door's state child shown. Nothing when the owner or the node is missing.
void SetDoorAnimTime(int owner, const char* prefix, int id, float time);
void SetDoorCollision(int owner, const char* prefix, int id, bool on);
void SetDoorStateNode(int owner, const char* prefix, int id, int state);
void StopDoorSound(DoorEntry& entry);

// The entry WldSetDoorState acts on: the first in use of kind 1 or 3 with
// the id, or null.
DoorEntry* FindDoorEntry(int id);
