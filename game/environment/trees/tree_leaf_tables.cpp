/*
 * Looks up an instance slot's kit tree and passes on its leaf corners, turned first if out of
 * date.
 */
#include "game/environment/trees/tree_leaf_tables.h"

#include "game/environment/trees/speed_tree_object.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_kit.h"

bool FindTreeLeafCornerTable(int32_t iTreeIndex, const float*& pfCorners, uint32_t& uiFloats)
{
    pfCorners = nullptr;
    uiFloats = 0;
    const SpeedTreeObject* pkTree = GetTreeInstance(iTreeIndex);
    if (!pkTree || !pkTree->GetKitTree())
        return false;
    pfCorners = pkTree->GetKitTree()->GetLeafBillboardTable(uiFloats);
    // Still true when the table is null, as for a tree without leaves.
    return true;
}
