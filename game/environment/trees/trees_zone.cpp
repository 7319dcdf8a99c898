/*
 * Drives the tree state through the life of a zone. TreesZoneEnter fixes the switches and loads
 * the map and clusters, UpdateTrees advances them each frame, ShiftTreeOrigin moves what stands in
 * the scene, and TreesZoneExit takes it down again. They share the TreeWorld and TreeSwitches
 * singletons, and the cluster manager exists just between entry and exit, so the steps that can
 * run outside a zone test it for null.
 */
#include "game/environment/trees/trees_zone.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_dx9_shader_registry.h"
#include "game/environment/trees/cluster_fixtures.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/environment/trees/tree_cluster_file.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/menu_options.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/zones/world_origin.h"

namespace {

constexpr int kShaderModeSpread = 3;

bool PixelShadersPresent()
{
    // The renderer is tested first, so without one the answer is false and the version is not
    // queried.
    return Rendering().renderer && NiDX9ShaderRegistry::GetPixelShaderMajorVersion(Rendering().renderer->GetPixelShaderVersion()) != 0;
}

}  // namespace

void TreesZoneEnter(bool bAllowShaders)
{
    TreeWorld& kTrees = Trees();
    TreeSwitches& kModes = TreeModes();
    kModes.iTreeFlag = MenuOptions().tree;
    LoadTreeMap();
    kModes.bShaderMode = bAllowShaders && PixelShadersPresent();
    // Exit destroys the manager, so it is normally made anew here; on a second entry without an
    // exit the old one is reused, and Reset comes before the load in both cases.
    if (!kTrees.pkClusters)
        kTrees.pkClusters = std::make_unique<TreeClusterManager>();
    kTrees.pkClusters->Reset();
    LoadTreeClusters(*kTrees.pkClusters);
    if (kModes.iTreeFlag == 0)
        StartClassicTrees();
    if (!kModes.bShaderMode || kModes.iTreeFlag == 0)
        kTrees.kPlacementIds.Init(1, kTreeInstanceSlots - 1);
}

void TreesZoneExit()
{
    TreeWorld& kTrees = Trees();
    // Instances are released while their type records still hold their contents; the loop after
    // this one then overwrites those records, dropping variants and texture references and zeroing
    // the counts.
    for (int iSlot = 1; iSlot < kTreeInstanceSlots; ++iSlot)
        FreeTreeInstance(iSlot);
    for (TreeType& kType : kTrees.kTypes)
        kType = TreeType{};
    ClearTreeTextures();
    kTrees.pkClusters.reset();
    StopClassicTrees();
    if (!TreeModes().bShaderMode)
        kTrees.kPlacementIds.Reset();
    kTrees.kPlacements.clear();
}

void UpdateTrees(float fFrameSeconds)
{
    TreeWorld& kTrees = Trees();
    kTrees.fWindTime += fFrameSeconds;
    // The camera as the world update keeps it in the player's motion record,
    // back in scene coordinates.
    const PlayerMotion* pkMotion = Session().records.motion;
    // Without a motion record the camera is taken to be at the scene origin.
    const NiVec3 kCamera = pkMotion ? WorldToScene(pkMotion->cameraX, pkMotion->cameraY, pkMotion->cameraZ) : NiVec3{};
    const float afPosition[3] = {kCamera.x, kCamera.y, kCamera.z};
    const NiVec3 kDirection = CameraViewDirection();
    const float afDirection[3] = {kDirection.x, kDirection.y, kDirection.z};
    // Camera and time are static state of the kit, so both are set before the first Update below.
    CSpeedTreeRT::SetCamera(afPosition, afDirection);
    CSpeedTreeRT::SetTime(kTrees.fWindTime);
    for (TreeType& kType : kTrees.kTypes) {
        // A type without its first variant or without live instances costs no update.
        if (!kType.kVariants[0] || kType.iInstanceCount <= 0)
            continue;
        for (const auto& pkVariant : kType.kVariants)
            if (pkVariant)
                pkVariant->Update(&kTrees.kChangedLeaves);
    }
    ++kTrees.iFrameCounter;
    const bool bSpread = TreeModes().bShaderMode;
    // In shader mode the slots take turns over three frames: counter 4 gives turn 1 and updates
    // slots 1, 4, 7 and so on, so a given tree is updated every third frame. Otherwise the loop
    // starts at 0 and visits each slot.
    const int iTurn = kTrees.iFrameCounter % kShaderModeSpread;
    for (int iSlot = bSpread ? iTurn : 0; iSlot < kTreeInstanceSlots; iSlot += bSpread ? kShaderModeSpread : 1)
        if (SpeedTreeObject* pkTree = kTrees.kInstances[size_t(iSlot)].pkTree.get())
            pkTree->Update(&kTrees.kChangedLeaves);
    // Follows the type and instance loops because their updates are handed this same record.
    kTrees.kChangedLeaves.MarkAll();
    if (kTrees.pkClusters)
        kTrees.pkClusters->Update();
}

void ShiftTreeOrigin(float fDx, float fDy)
{
    TreeWorld& kTrees = Trees();
    const NiVec3 kDelta(fDx, fDy, 0.0f);
    for (TreeInstance& kInstance : kTrees.kInstances) {
        if (!kInstance.pkTree)
            continue;
        SpeedTreeObject& kTree = *kInstance.pkTree;
        // The shift is subtracted: with fDx = 100 a tree at x = 250 moves to 150. Height is
        // unaffected because the delta's z is 0.
        for (NiNode* pkNode : {kTree.GetBranchNode(), kTree.GetLeafNode(), kTree.GetFrondNode()})
            pkNode->m_localTranslate = pkNode->m_localTranslate - kDelta;
        const NiVec3& kAt = kTree.GetBranchNode()->m_localTranslate;
        // The kit tree is given its position separately from the scene nodes, so it is set again
        // from the moved branch node.
        kTree.GetKitTree()->SetTreePosition(kAt.x, kAt.y, kAt.z);
    }
    ShiftClassicClones(kDelta);
    if (kTrees.pkClusters)
        kTrees.pkClusters->Shift(kDelta);
    // The trees above were moved by their local translations, so the batch roots that exist are
    // updated last, once the new values are in place.
    for (int iKind = 0; iKind < TREE_BATCH_KINDS; ++iKind)
        if (NiNode* pkRoot = GetTreeBatchRoot(iKind))
            pkRoot->RunUpdate(0.0f, false);
}
