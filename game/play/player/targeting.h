#pragma once

// Choosing the player's target: cycling through the nearest objects by
// filter, dropping a target that vanished, and the tables the interface
// uses for dragged slots and level bands.

enum TargetFilter : int {
    kTargetEnemy = 0,
    kTargetFriend = 1,
    kTargetObject = 2,
    kTargetLoot = 3,
};

inline constexpr int kTargetCyclingMs = 1500;

bool IsSelectableByFilter(int slot, int filter);
// The nearest slot passing the filter that is at least as far as `after`
// and within range; ties go to the higher slot. 0 when none.
int FindNearestTarget(int range, int after, int filter);
// While the cycling countdown runs the next target at least as far as the
// current one, otherwise the nearest; none clears the target and shows
// failText.
void CycleTarget(int range, int filter, const char* failText);
// Drops a target whose object is gone or no longer a target kind.
bool DropInvalidTarget();
// The selection kind of a dragged window kind; other kinds unchanged.
int MapDraggedSlotKind(int windowKind);
// -3..3: how a required level compares with the value.
int GetLevelBand(int value, int required);
// Makes the object (0 none) the player's current target, moves the target
// mark between the name plates and tells the service with the value: 0 from
// cycling, clearing and the last attacker, 1 from the Open key and clicks,
// the group member index from the group keys.
void SetPlayerTarget(int object, int value = 0);
// True when the object is visible to the player (the player's own object
// always is).
bool IsObjectVisible(int id);
