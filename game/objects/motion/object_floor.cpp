#include "game/objects/motion/object_floor.h"

#include "game/objects/motion/floor_heights.h"
#include "game/objects/table/game_object_table.h"
#include "game/objects/update/object_update.h"

float GetWorldFloorHeight(float, float, float z) {
    // provisional: the full version asks the world facade (world type 2) or the 256-unit floor grid for the floor below the point
    return z;
}

int KeepObjectAboveFloor(int object) {
    GameObject& record = GetGameObject(object);
    const float floor = GetObjectFloorHeight(object);
    if (!(record.z < floor)) return 0;
    record.z = floor;
    return 1;
}

void SettleObjectOnGround(int object) { ClampObjectToFloor(object, false); }
