#include "game/world/zones/world_origin.h"

#include "game/world/zones/zone_cells.h"

void WldGetWorldOrigin(float& x, float& y) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    x = origin.x;
    y = origin.y;
}
