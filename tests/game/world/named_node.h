#pragma once

#include "engine/core/scene/ni_node.h"

// A new node with a name, attached to the parent when one is given.
inline NiNode* Named(const char* name, NiNode* parent = nullptr) {
    auto* node = new NiNode();
    node->SetName(name);
    if (parent != nullptr) parent->AddChild(node);
    return node;
}
