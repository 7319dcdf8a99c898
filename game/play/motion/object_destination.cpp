/*
 * Compares the distance between an object and its target point with a radius, in two or three
 * dimensions depending on how the object moves.
 */
#include "game/play/motion/object_destination.h"

#include <algorithm>

#include "game/state/motion/object_distance.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kSmallestRadius = 16;

}  // namespace

bool IsObjectAtDestination(int radius, int object) {
    const GameObject& o = GetGameObject(object);
    if (radius == 0) {
        // The cast drops the fraction: speed 250 gives 25, while 100 gives 10 and is raised to 16.
        radius = std::max(static_cast<int>(o.speed / 10.0f), kSmallestRadius);
    }
    const float dx = o.targetX - o.x;
    const float dy = o.targetY - o.y;
    const bool countsHeight = o.freeVertical != 0 || o.terrainOnly != 0;
    const int distance = countsHeight ? Distance3D(dx, dy, o.targetZ - o.z) : Distance2D(dx, dy);
    return distance <= radius;
}
