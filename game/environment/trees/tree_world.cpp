/*
 * Owns the one TreeWorld and the one TreeSwitches, each built on the first call to its accessor
 * and shared by the tree code.
 */
#include "game/environment/trees/tree_world.h"

#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_switches.h"

TreeWorld& Trees()
{
    static const auto s_pkTrees = std::make_unique<TreeWorld>();
    return *s_pkTrees;
}

TreeSwitches& TreeModes()
{
    static TreeSwitches s_kModes;
    return s_kModes;
}

TreeMapEntry* TreeMapAt(int iIndex)
{
    // Index 0 is refused although the array has that element.
    return iIndex >= 1 && iIndex < kTreeMapSize ? &Trees().kMap[size_t(iIndex)] : nullptr;
}
