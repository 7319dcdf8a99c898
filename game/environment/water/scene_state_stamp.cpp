/*
 * Reduces the scene objects around a node to one 64-bit number, so that two stamps can be compared
 * to tell whether the structure changed. The walk first goes up through the ancestors, then down
 * through the subtree, and feeds addresses and counts into one running hash. Identity is by
 * address: swapping a property for another changes the stamp, editing a value inside the same
 * property does not.
 */
#include "game/environment/water/scene_state_stamp.h"

#include <cstddef>

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"

namespace {

class Stamp {
public:
    // FNV-1a over the eight bytes, lowest first. Each step depends on the hash so far, so the
    // order of calls counts: two children trading places give another stamp.
    void Mix(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
        }
    }
    void Mix(const void* pointer) { Mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }

    // The object itself, its properties and, for a node, its effects.
    void Object(const NiAVObject& object) {
        Mix(&object);
        // The count goes in ahead of the entries, so the end of one list cannot pass for the start
        // of the next.
        Mix(object.GetPropertyCount());
        for (std::uint32_t i = 0; i < object.GetPropertyCount(); ++i) Mix(object.GetPropertyAt(i));
        const auto* node = NiDynamicCast<NiNode>(&object);
        if (node == nullptr) return;
        Mix(node->GetEffectCount());
        for (std::uint32_t i = 0; i < node->GetEffectCount(); ++i) {
            const NiDynamicEffect* effect = node->GetEffectAt(i);
            Mix(effect);
            if (effect != nullptr) Mix(effect->GetUnaffectedNodeCount());
        }
    }

    void Subtree(const NiAVObject& object) {
        Object(object);
        // Mesh particles hand their state on to their container of meshes.
        if (const auto* geometry = NiDynamicCast<NiGeometry>(&object)) {
            const auto* meshes = NiDynamicCast<NiParticleMeshesData>(geometry->GetModelData());
            if (meshes != nullptr && meshes->GetContainer() != nullptr) Subtree(*meshes->GetContainer());
        }
        const auto* node = NiDynamicCast<NiNode>(&object);
        if (node == nullptr) return;
        Mix(node->GetArrayCount());
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            const NiAVObject* child = node->GetChildAt(i);
            // An empty slot is mixed as a null pointer, so clearing or filling a slot shows even
            // when the array count stays the same.
            Mix(child);
            if (child != nullptr) Subtree(*child);
        }
    }

    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t SceneStateStamp(const NiNode& node) {
    Stamp stamp;
    for (const NiNode* above = node.GetParent(); above != nullptr; above = above->GetParent()) stamp.Object(*above);
    // The null marks where the ancestors end and the subtree begins.
    stamp.Mix(nullptr);
    stamp.Subtree(node);
    return stamp.Value();
}
