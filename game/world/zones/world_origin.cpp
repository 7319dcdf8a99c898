#include "game/world/zones/world_origin.h"

void GetWorldOrigin(float* x, float* y) {
    if (x != nullptr) *x = 0.0f;
    if (y != nullptr) *y = 0.0f;
}
