/*
 * Finds water in a scene tree by the prefixes of node names and prepares its geometry for drawing.
 * Geometry at or below a proxy node is renamed, given a draw order and then either restyled in
 * place or registered as a water surface, depending on the old-river option. A waterfall node has
 * its particle bound stretched by its distance to a pool shape under the world root, so that shape
 * must already be in the world tree when the bounds are adjusted.
 */
#include "game/world/scene/water_nodes.h"

#include <cstring>
#include <string>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_walk.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/water/water_surfaces.h"
#include "game/world/zones/world_options.h"

namespace {

constexpr const char* kProxyPrefix = "waterproxy";
constexpr const char* kProxyGeometryName = "waterproxy geometry";
constexpr std::int32_t kProxyOrder = 3;
constexpr int kLakeSurface = 1;
constexpr std::uint16_t kProxyAlphaKeep = 0xfeed;
constexpr std::uint16_t kProxyAlphaSet = 0xed;

constexpr const char* kWaterfallPrefix = "waterfallbase";
constexpr float kFallReach = 200.0f;

template <class Property>
Property* PropertyOf(NiAVObject& object, std::uint32_t type) {
    // The cast is unchecked, so the type passed in must be the engine's id for Property. A
    // property already on the object is changed in place; a new one is made and attached only when
    // none is found.
    if (auto* found = static_cast<Property*>(object.FindProperty(type))) return found;
    auto* made = new Property();
    object.AddProperty(made);
    return made;
}

void DrawAsBlendedWater(NiGeometry& geometry) {
    auto* alpha = PropertyOf<NiAlphaProperty>(geometry, NiProperty::ALPHA);
    // The mask clears bits 1, 4 and 8 and the second constant then sets the rest of the low byte's
    // pattern, so bits 9 to 15 survive: 0x13ff becomes 0x12ed.
    alpha->SetFlags(static_cast<std::uint16_t>((alpha->GetFlags() & kProxyAlphaKeep) | kProxyAlphaSet));
    auto* depth = PropertyOf<NiZBufferProperty>(geometry, NiProperty::ZBUFFER);
    depth->SetZBufferWrite(false);
    depth->SetZBufferTest(true);
    PropertyOf<NiStencilProperty>(geometry, NiProperty::STENCIL)->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
}

// The world tree's triangle shape of that name, else the first whose name
// starts with it.
NiTriShape* WorldShape(const std::string& name) {
    // The exact name goes first because a prefix search for "water1" could also stop at "water10".
    if (auto* shape = NiDynamicCast<NiTriShape>(FindObjectByName(gspWorld, name.c_str()))) return shape;
    return NiDynamicCast<NiTriShape>(FindObjectByPrefix(gspWorld, name.c_str(), static_cast<int>(name.size())));
}

void AdjustWaterfall(NiAVObject& base) {
    auto* fall = NiDynamicCast<NiGeometry>(FindFirstParticles(&base));
    NiGeometryData* data = fall == nullptr ? nullptr : fall->GetModelData();
    if (data == nullptr) return;
    // The caller has checked the prefix, so skipping its 13 characters stays inside the name:
    // "waterfallbase01" looks for "water01".
    const NiTriShape* pool = WorldShape(std::string("water") + (base.GetName() + std::strlen(kWaterfallPrefix)));
    if (pool == nullptr) return;
    const float reach =
        (fall->GetWorldTransform().m_kTranslate - pool->GetWorldTransform().m_kTranslate).Length();
    NiSphere& bound = data->GetBound();
    // The centre drops by 200 and the radius grows by at least as much, so the old sphere stays
    // inside the new one. With the pool 500 units away, a radius of 100 becomes 800. Each call
    // adds to the bound as it stands.
    bound.m_kCenter.z -= kFallReach;
    bound.m_fRadius += reach + kFallReach;
}

}  // namespace

void MarkWaterProxies(NiAVObject* node) {
    if (node == nullptr) return;
    const char* name = node->GetName();
    if (name != nullptr && std::strncmp(name, kProxyPrefix, std::strlen(kProxyPrefix)) == 0) {
        MakeWaterProxyGeometry(node);
        // The call above already covers the whole subtree, so the search does not go below a proxy
        // node.
        return;
    }
    if (auto* parent = NiDynamicCast<NiNode>(node)) {
        // Empty child slots are passed on as null and end at the check at the top.
        for (std::uint32_t i = 0; i < parent->GetArrayCount(); ++i) MarkWaterProxies(parent->GetChildAt(i));
    }
}

void MakeWaterProxyGeometry(NiAVObject* node) {
    const bool oldRivers = CurrentWorldOptions().oldRiverFlag != 0;
    WalkScene(node, [&](NiAVObject* object) {
        auto* geometry = NiDynamicCast<NiGeometry>(object);
        if (geometry == nullptr) return;
        geometry->SetName(kProxyGeometryName);
        SetAccumulatorOrder(geometry, kProxyOrder);
        if (oldRivers) {
            DrawAsBlendedWater(*geometry);
        } else {
            RegisterWaterSurface(geometry, kLakeSurface);
        }
    });
}

void AdjustWaterfallBounds(NiAVObject* node) {
    // Unlike the proxy search, this walk goes on below a matching node, so nested waterfall nodes
    // are adjusted too.
    WalkScene(node, [](NiAVObject* object) {
        const char* name = object->GetName();
        if (name != nullptr && std::strncmp(name, kWaterfallPrefix, std::strlen(kWaterfallPrefix)) == 0) {
            AdjustWaterfall(*object);
        }
    });
}
