#pragma once

#include <cstddef>

class NiNode;
class SpeedTreeObject;

// Tree types (the loaded variants of a tree map entry) and the placed tree
// instances made from them.

// Counted load: the first use takes the textures and loads variants 0 to 2
// of every non-zero seed.
void LoadTreeType(int iIndex);
// Counted release; the last frees the variants and textures.
void ReleaseTreeType(int iIndex);
// A new instance slot (1 to 4999), 0 when the type is not loaded, no slot is
// free, or neither the variant nor variant 0 loaded. With worldFrame the
// point is absolute and the tree hangs in the batch pools; without it the
// point is the kit's own and the nodes hang under the parent.
int CreateTreeInstance(NiNode* pkParent, const char* pcName, int iIndex, float fScale, float fX, float fY, float fZ,
                       int iVariant, bool bWorldFrame);
void FreeTreeInstance(int iSlot);
// The tree of an instance slot, null for a free or invalid slot.
SpeedTreeObject* GetTreeInstance(int iSlot);
// The archive path of a tree's model and its loose alternative.
void TreeModelPaths(int iIndex, char* pcArchivePath, size_t uiArchiveSize, char* pcLoosePath, size_t uiLooseSize);
