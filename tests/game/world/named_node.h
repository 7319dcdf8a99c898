#pragma once

#include <cstdint>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/scene/scene_helpers.h"

// A new node with a name, attached to the parent when one is given.
inline NiNode* Named(const char* name, NiNode* parent = nullptr) {
    auto* node = new NiNode();
    node->SetName(name);
    if (parent != nullptr) parent->AddChild(node);
    return node;
}

// A one-triangle shape with a name, attached to the parent.
inline NiTriShape* NamedTriangle(const char* name, NiNode* parent) {
    const NiVec3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t t[3] = {0, 1, 2};
    NiTriShape* shape = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
    shape->SetName(name);
    parent->AddChild(shape);
    return shape;
}
