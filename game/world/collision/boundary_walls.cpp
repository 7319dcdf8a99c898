#include "game/world/collision/boundary_walls.h"

void AddBoundaryWall(int, int, int) {
    // provisional: the full version adds the segment's wall quad to the player collision group
}

void RemoveBoundaryWall(int, int, int) {
    // provisional: the full version takes the segment's wall quad out of the player collision group
}
