#pragma once

#include <cstdint>
#include <span>

#include "engine/core/object/object_ref.h"

class CSpeedTreeRT;
class NiTriShape;

// The geometry kinds of a tree cluster, in the order the cluster keeps them.
enum TreeClusterKind : uint32_t { CLUSTER_BRANCHES, CLUSTER_LEAVES, CLUSTER_FRONDS, CLUSTER_KINDS };

// The kit's level count of the kind for one tree.
uint16_t TreeKitLevelCount(const CSpeedTreeRT& kTree, TreeClusterKind eKind);

// Merges one level of one kind over the trees into a single triangle list:
// every tree's vertices after the previous tree's, strips turned into
// triangles, leaves into four corners at their centres, and a colour per
// vertex carrying the tree's number (red, t / 64) and for leaves the corner
// table index (blue, k / 64). The shape is null when no tree has geometry on
// the level. pfBounds receives per tree the smallest sphere around its
// vertices (x, -y, -z, radius) at tree × uiBoundStride. False when the kit's
// indices run past its arrays or the merged counts do not fit 16 bits.
bool MergeClusterLevel(TreeClusterKind eKind, std::span<CSpeedTreeRT* const> kTrees, uint16_t usLevel,
                       ObjectRef<NiTriShape>& spShape, float* pfBounds, uint32_t uiBoundStride);
