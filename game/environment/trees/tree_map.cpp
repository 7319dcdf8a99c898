#include "game/environment/trees/tree_map.h"

bool EnsureTreeModelLoaded(int model) {
    // provisional: the full version loads the tree model's files for the tree step
    return model >= 0 && model < 1000;
}

NiAVObject* CreateTreeInstance(NiNode*, const char*, int, float, float, float, float, int, int) {
    // provisional: the full version creates a drawn tree instance of the model at the position
    return nullptr;
}

int FindTreeModel(const char*) {
    // provisional: the full version looks the name up in the tree map read from the tree tables
    return 0;
}

void ReleaseTreeModel(int) {
    // provisional: the full version drops the model's files when no instance uses them
}

void RemoveTreeInstance(NiAVObject*) {
    // provisional: the full version takes the instance out of the tree step and frees it
}

NiNode* GetTreeRoot(int) {
    // provisional: the full version returns the roots that AttachTreeRoots created
    return nullptr;
}
