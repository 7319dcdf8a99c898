#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "game/figures/scene/figure_node_search.h"

class NiAVObject;
class NiNode;
class NiTriShape;

// The first triangle mesh under the object (or the object) named pcName.
NiTriShape* FindTriShapeUnder(NiAVObject* pkObject, const char* pcName);
// A new skin instance over the target's skin data and bones whose bones, from uiStart on, are
// the skeleton's nodes of the same names (by the mesh's "bonelist" when it
// names every bone, else by its current bones' names); bones not found
// become the skeleton root.
ObjectRef<NiSkinInstance> RebindSkinBones(NiTriShape* pkMesh, NiNode* pkSkeleton, const FigureNodeIndex& kBones,
                                          const NiSkinInstance* pkTarget, unsigned uiStart);
// Binds the first skinned mesh under the node name of a part model to the
// skeleton: rebinds its bones, makes its data mutable, bakes its world
// transform into its local one, renames it and hangs it under the skeleton
// root. False when there is no skinned mesh.
bool AttachPartToSkeleton(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiAVObject* pkPart,
                          const char* pcNodeName, const char* pcNewName);
