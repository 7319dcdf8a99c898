#include "game/world/terrain/terrain_lights.h"

void WldFadeLights(int, float) {
    // provisional: the full version dims the zone point lights of every bound cell towards the mode
}
