#pragma once

#include "engine/core/math/ni_color.h"
#include "game/figures/scene/figure_node_search.h"

class NiAVObject;
class NiNode;
class NiTriShape;

// Two skinned meshes made one in target: A's vertices, triangles, texture
// sets and bones followed by B's, the bones rebound to the skeleton, the
// partitions of both kept (B's moved past A's vertices and bones). With
// bUseColours the vertices take colour A and colour B by their source.
void MergeSkinnedMeshes(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiTriShape& kA, NiTriShape& kB,
                        NiTriShape& kTarget, const NiRGBA& kColourA, const NiRGBA& kColourB, bool bUseColours);
// The first skinned meshes under name A of part A and name B of part B
// merged into a new mesh named pcNewName under the skeleton root, placed
// where A is, with copies of A's properties. Nothing when either is missing.
void MergePartsToSkeleton(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiAVObject* pkPartA,
                          NiAVObject* pkPartB, const char* pcNameA, const char* pcNameB, const NiRGBA& kColourA,
                          const NiRGBA& kColourB, const char* pcNewName);
