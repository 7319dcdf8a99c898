#include "game/world/zones/world_origin.h"

void WldGetWorldOrigin(float& x, float& y) {
    // provisional: the full version gives the origin of the zones loaded around the player
    x = 0.0f;
    y = 0.0f;
}
