/*
 * Answers the floor height at a point by world kind, and lifts an object or the player's motion
 * record that lies under its floor; neither is ever lowered.
 */
#include "game/world/terrain/object_floor.h"

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/scene_roots.h"

float GetWorldFloorHeight(float x, float y, float z) {
    if (WorldKind() != kCityWorld) return GetFloorHeight(x, y, z, false);
    float below = 0.0f;
    // below is the distance down to the floor: z 500 with 120 gives 380.
    return WldCityGetDistanceUp(x, y, z, z, &below) != 0 ? z - below : 0.0f;
}

int KeepObjectAboveFloor(int object) {
    GameObject& record = GetGameObject(object);
    const float floor = GetObjectFloorHeight(object);
    // The negated test also leaves a z that is no number unchanged.
    if (!(record.z < floor)) return 0;
    record.z = floor;
    return 1;
}

int RaisePlayerToFloor() {
    PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return 0;
    const float floor = GetPlayerFloorHeight();
    if (!(motion->z < floor)) return 0;
    motion->z = floor;
    return 1;
}
