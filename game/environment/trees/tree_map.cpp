#include "game/environment/trees/tree_map.h"

bool EnsureTreeModelLoaded(int model) {
    // provisional: the full version loads the tree model's files for the tree step
    return model >= 0 && model < 1000;
}

NiAVObject* CreateTreeInstance(NiNode*, const char*, int, float, float, float, float, int, int) {
    // provisional: the full version creates a drawn tree instance of the model at the position
    return nullptr;
}
