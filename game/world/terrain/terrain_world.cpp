#include "game/world/terrain/terrain_world.h"

#include "game/world/terrain/scene_roots.h"

void WldCreateTerrainWorld(bool) {
    // provisional: the full version builds the scene roots and binds the terrain cells around the player
    WorldKind() = kTerrainWorld;
}

void WldFreeTerrainWorld() {
    // provisional: the full version frees the terrain world's slots, meshes and tables
    WorldKind() = kNoWorld;
}
