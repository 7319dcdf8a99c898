/*
 * Moves ground objects near a point back to their stored spawn positions. A filter picks the
 * objects from the table; each one in range first gets its spawn position, then the floor
 * correction, and last its model node is placed from the corrected coordinates.
 */
#include "game/play/motion/spawn_reset.h"

#include "game/figures/equipment/object_nodes.h"
#include "game/state/motion/object_distance.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/object_floor.h"

namespace {

bool ReturnsToSpawn(const GameObject& object) {
    // A spawn point of exactly (0, 0, 0) counts as none; one non-zero coordinate is enough.
    const bool hasSpawn = object.spawnX != 0.0f || object.spawnY != 0.0f || object.spawnZ != 0.0f;
    return object.inUse && object.kind == kGroundObjectKind && object.structurePiece == 0 &&
           object.localObject == 0 && object.isVehicle == 0 && hasSpawn;
}

}  // namespace

void ResetObjectsToSpawn(float x, float y, int radius) {
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        GameObject& object = GetGameObject(id);
        if (!ReturnsToSpawn(object)) continue;
        // Both positions are cut to whole units before subtracting, so 10.9 and 10.1 are 0 apart.
        const int distance = Distance2D(static_cast<float>(static_cast<int>(object.x) - static_cast<int>(x)),
                                        static_cast<float>(static_cast<int>(object.y) - static_cast<int>(y)));
        if (distance > radius) continue;
        object.x = object.spawnX;
        object.y = object.spawnY;
        object.z = object.spawnZ;
        KeepObjectAboveFloor(id);
        ObjectNodePlace(object.modelHandle, object.x, object.y, object.z, object.heading, 0.0f);
    }
}
