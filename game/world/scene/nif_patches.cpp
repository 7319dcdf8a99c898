#include "game/world/scene/nif_patches.h"

bool ApplyNifPatches(const char*, NiNode*) {
    // provisional: the full version finds the piece's patch files, loads each and replaces or adds its sub-trees
    return false;
}
