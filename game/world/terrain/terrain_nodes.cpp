/*
 * Answers every patch lookup with null, whatever the offsets and position.
 */
#include "game/world/terrain/terrain_nodes.h"

NiNode* WldGetTerrainPatchAt(int, int, const NiVec3&) { return nullptr; }
