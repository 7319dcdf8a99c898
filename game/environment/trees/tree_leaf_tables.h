#pragma once

#include <cstdint>

// The leaf corner table of a single tree: the kit tree of the tree object in
// slot iTreeIndex of the tree instances (four floats a corner vector); false
// when the slot holds no tree or the tree has no kit tree.
bool FindTreeLeafCornerTable(int32_t iTreeIndex, const float*& pfCorners, uint32_t& uiFloats);
