/*
 * Lifts the player to the floor height when the motion record lies below it.
 */
#include "game/objects/player/player_floor.h"

#include "game/objects/motion/floor_heights.h"
#include "game/objects/player/player_records.h"

int KeepPlayerAboveFloor() {
    PlayerMotion* motion = Player().motion;
    if (motion == nullptr) return 0;
    const float floor = GetPlayerFloorHeight();
    // Written as a negation so a NaN height changes nothing.
    if (!(motion->z < floor)) return 0;
    motion->z = floor;
    return 1;
}
