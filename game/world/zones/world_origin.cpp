/*
 * Converts points between world and scene space using the current origin.
 */
#include "game/world/zones/world_origin.h"

#include "game/world/zones/zone_cells.h"

void WldGetWorldOrigin(float& x, float& y) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    x = origin.x;
    y = origin.y;
}

// With origin (1000, 2000), world point (1100, 2050, 30) becomes (100, 50, -30); SceneToWorld
// reverses this while the origin is unchanged.
NiVec3 WorldToScene(float x, float y, float z) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    return {x - origin.x, y - origin.y, -z};
}

void SceneToWorld(const NiVec3& point, float& x, float& y, float& z) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    x = point.x + origin.x;
    y = point.y + origin.y;
    z = -point.z;
}
