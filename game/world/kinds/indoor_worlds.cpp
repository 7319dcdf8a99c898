/*
 * Supplies the steps that indoor world kinds share: the world origin, the preparation of the model
 * tree, its first showing, the move of the global effect root and the choice of the destroy
 * function. A tree is prepared once its models are loaded and shown after that, as the sky-city
 * creation does.
 */
#include "game/world/kinds/indoor_worlds.h"

#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/render/setup/frame_render.h"
#include "game/world/kinds/indoor_lights.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/scene/water_nodes.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr float kIndoorPoseTime = 10.0f;

}  // namespace

void PrepareIndoorWorldTree(NiNode* worldNode, int materialFlags) {
    NormalizeMaterialsRecursive(worldNode, materialFlags);
    ResetParticleControllersRecursive(worldNode);
    MarkClimbSubtrees(worldNode, nullptr);
    ApplyCollideeVisible(worldNode);
    MarkWaterProxies(worldNode);
    AdjustWaterfallBounds(worldNode);
    // Set on the top node, so geometry below without a vertex colour property of its own inherits
    // it.
    auto* colours = new NiVertexColorProperty();
    colours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    colours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    worldNode->AddProperty(colours);
}

void ShowIndoorWorld(NiNode* worldNode) {
    StartControllersRecursive(worldNode, 1, 1);
    // Must stay between the two controller calls, so that the controllers are running when the
    // pose is computed.
    worldNode->RunUpdate(kIndoorPoseTime, true);
    StartControllersRecursive(worldNode, 1, 0);
    // Placed before the scene refresh, so the refresh covers the new light nodes too.
    WldAddZoneLights();
    RefreshSceneObject(Rendering().scene);
    SetCameraScene(Rendering().scene);
}

void IndoorWorldOrigin(int offsetX, int offsetY, float* x, float* y) {
    // One offset of at least 1 is enough to shift both axes: (3, 1) gives (16384, 0), and (3, 0)
    // gives (16384, -8192).
    const bool offset = offsetX >= 1 || offsetY >= 1;
    *x = offset ? static_cast<float>((offsetX - 1) * kCellUnits) : 0.0f;
    *y = offset ? static_cast<float>((offsetY - 1) * kCellUnits) : 0.0f;
}

bool AttachEffectRootTo(NiNode* objects) {
    if (objects == nullptr || gspGlobalEffectRoot == nullptr) {
        return false;
    }
    if (NiNode* parent = gspGlobalEffectRoot->GetParent()) {
        // The global reference keeps the effect root alive while it has no parent.
        parent->RemoveChild(gspGlobalEffectRoot);
        parent->RunUpdate(0.0f, false);
    }
    objects->AddChild(gspGlobalEffectRoot);
    return true;
}

void WldDestroyCurrentWorldKind() {
    switch (WorldKind()) {
        case kCityWorld: WldDestroyCityWorld(); break;
        case kDungeonWorld: WldDestroyDungeonWorld(); break;
        case kSkyCityWorld: WldDestroySkyCityWorld(); break;
        default: break;
    }
}
