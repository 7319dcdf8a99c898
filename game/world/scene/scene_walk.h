#pragma once

#include "engine/core/scene/ni_node.h"

// Visits the object and, depth first in child order, every object below it.
template <class Visit>
void WalkScene(NiAVObject* object, Visit&& visit) {
    if (object == nullptr) return;
    visit(object);
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) WalkScene(node->GetChildAt(i), visit);
    }
}
