#include "game/environment/trees/tree_leaf_tables.h"

bool FindTreeLeafCornerTable(int32_t, const float*& pfCorners, uint32_t& uiFloats)
{
    // provisional: the full version looks the slot up in the tree instances and returns its kit tree's leaf billboard table
    pfCorners = nullptr;
    uiFloats = 0;
    return false;
}
