/*
 * Finds objects in a scene tree by name and gives a tree's first geometry a shader. The name
 * search tests an object before its children and stops at the first full match. A name match under
 * the wrong parent does not end it: that object's children are still searched.
 */
#include "game/render/scene/scene_search.h"

#include <strings.h>

#include <cstring>

#include "engine/core/object/ni_class_info.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "game/render/scene/scene_values.h"

namespace {

// Object names are compared over at most 99 characters.
constexpr std::size_t kNameLimit = 99;

// The own name counts only up to 99 characters, so a longer searched name never matches as a
// whole. With prefix length 3, "Swordsman" matches "swo" and "SWOrd", but an object named "Sw"
// matches neither.
bool NameMatches(const char* own, const char* name, std::size_t prefixLength) {
    const std::size_t ownLength = strnlen(own, kNameLimit);
    if (prefixLength == 0) return ownLength == std::strlen(name) && strncasecmp(own, name, ownLength) == 0;
    return ownLength >= prefixLength && strncasecmp(own, name, prefixLength) == 0;
}

}  // namespace

bool IsKindOf(const NiAVObject* object, const NiClassInfo* record) { return NiIsKindOf(record, object); }

NiAVObject* FindObjectByNamePrefix(NiAVObject* object, const char* name, std::size_t prefixLength,
                                   const char* parentName) {
    if (object == nullptr || name == nullptr) return nullptr;
    if (prefixLength != 0 && std::strlen(name) < prefixLength) return nullptr;
    // An unnamed object is treated as having an empty name.
    const char* own = object->GetName() != nullptr ? object->GetName() : "";
    if (NameMatches(own, name, prefixLength)) {
        if (parentName == nullptr) return object;
        const NiNode* parent = object->GetParent();
        if (parent != nullptr && parent->GetName() != nullptr && strcasecmp(parent->GetName(), parentName) == 0)
            return object;
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            // An empty child slot is passed on as null and turned away by the first check of the
            // recursive call.
            if (NiAVObject* found = FindObjectByNamePrefix(node->GetChildAt(i), name, prefixLength, parentName))
                return found;
        }
    }
    return nullptr;
}

// The geometry is returned even when it kept its old shader, so the result does not tell whether
// the shader was attached.
NiGeometry* ApplyShaderToFirstGeometry(NiAVObject* tree, NiShader* shader, bool force) {
    NiGeometry* geometry = FindFirstGeometry(tree);
    if (geometry != nullptr && (force || geometry->GetShader() == nullptr))
        NiD3DShaderRegistry::AttachShaderObject(geometry, shader);
    return geometry;
}
