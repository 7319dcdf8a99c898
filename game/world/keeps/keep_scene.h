#pragma once

#include "engine/core/object/ni_class_info.h"
#include "engine/core/scene/ni_node.h"

// Scene steps shared by the keep builder, its damage states and its
// fittings.

// Visits the object and, for nodes, every descendant, depth first.
template <class Visit>
void ForEachKeepObject(NiAVObject* object, Visit&& visit) {
    if (object == nullptr) return;
    visit(object);
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (uint32_t i = 0; i < node->GetArrayCount(); ++i) ForEachKeepObject(node->GetChildAt(i), visit);
    }
}

// Hidden flag on or off; nothing for none.
void ShowKeepObject(NiAVObject* object, bool show);
// Collision data for the tree, code 3 for its direct children, then the
// level-of-detail ranges, the node-name tags and the collision codes of the
// whole tree.
void PrepareKeepTree(NiNode* node);
// The object's world translation.
NiVec3 KeepWorldPosition(const NiAVObject* object);
// Sound at the piece's world position.
void PlayKeepSound(int sound, const NiAVObject* piece);
