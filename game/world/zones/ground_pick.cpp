#include "game/world/zones/ground_pick.h"

int WldGetGroundHeight(float, float, float, float, float* depth) {
    // provisional: the full version picks the terrain and the structures of the loaded zones along the vertical
    if (depth != nullptr) {
        *depth = 0.0f;
    }
    return kGroundMiss;
}
