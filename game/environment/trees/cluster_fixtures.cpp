/*
 * Puts up groups of trees for a fixture whose name is a cluster, and takes them down again.
 * RouteOf picks among three ways: instances in the cluster manager, kit instances, or clones of a
 * classic NIF. The manager keeps its own instances; the other two ways record theirs in
 * Trees().kPlacements under a placement id. The route is worked out anew on each call, so a
 * template's release matches its load only under the same tree modes. Colliders come after the
 * fixture, since placed ones are built from its stored offsets.
 */
#include "game/environment/trees/cluster_fixtures.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_colliders.h"
#include "game/environment/trees/tree_instances.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_names.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_textures.h"
#include "game/environment/trees/tree_world.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/fixtures/nif_packs.h"
#include "game/world/patches/nif_patches.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/zones/zone_cells.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kCircleUnits = 4096;
// A turn and a half, 4096 + 2048: the half turn shifts every heading, and the full turn merely
// adds a circle.
constexpr int kTurnBase = 6144;
constexpr float kTemplateLodNear = 2500.0f;
constexpr float kTemplateLodFar = 8000.0f;
constexpr float kClassicLodDistance = 10000000.0f;

enum class ClusterRoute { MANAGER, KIT_INSTANCES, CLASSIC };

// A walk keeps the cluster's record itself, so its steps need no further lookup; cluster 0 means
// that no walk is under way.
struct PositionWalk {
    int iCluster = 0;
    TreeClusterRecord kRecord;
    size_t uiNext = 0;
};

// One walk for the whole program: a new BeginClusterPositions drops the one before it, so two
// clusters cannot be walked in turns.
PositionWalk& Walk()
{
    static PositionWalk s_kWalk;
    return s_kWalk;
}

TreeClusterManager* Manager() { return Trees().pkClusters.get(); }

// The tree map entry of the cluster's tree, null when unknown.
TreeMapEntry* ClusterTree(int iCluster, int* piIndex = nullptr)
{
    int iIndex = 0;
    if (TreeClusterManager* pkManager = Manager())
        pkManager->GetClusterTreeIndex(iCluster, iIndex);
    if (piIndex)
        *piIndex = iIndex;
    return iIndex != 0 ? TreeMapAt(iIndex) : nullptr;
}

bool SpeedTreeOnly(int iCluster)
{
    const TreeMapEntry* pkEntry = ClusterTree(iCluster);
    return pkEntry && pkEntry->iKind == kTreeSpeedTreeOnlyKind;
}

// Templates and creation take the same route: a SpeedTree-only cluster
// without shader mode is made of kit instances, so its template loads the
// tree type, whatever the classic choice.
ClusterRoute RouteOf(int iCluster)
{
    const TreeSwitches& kModes = TreeModes();
    const bool bOnlySpeedTree = SpeedTreeOnly(iCluster);
    // With shader mode, SpeedTree clusters belong to the manager; without it they become kit
    // instances. Only a cluster that is not SpeedTree-only, or is unknown, can turn classic, and
    // only while the tree flag is 0.
    if (kModes.bShaderMode && (kModes.iTreeFlag != 0 || bOnlySpeedTree))
        return ClusterRoute::MANAGER;
    return kModes.iTreeFlag != 0 || bOnlySpeedTree ? ClusterRoute::KIT_INSTANCES : ClusterRoute::CLASSIC;
}

float HeadingAngle(int iHeading)
{
    // C++ keeps the sign of a remainder, hence the added circle and the second remainder. Heading
    // 1024 gives 5120, then 1024, a quarter turn; heading 8192 gives -2048, then 2048, a half
    // turn.
    const int iTurn = ((kTurnBase - iHeading) % kCircleUnits + kCircleUnits) % kCircleUnits;
    return float(iTurn) * 2.0f * std::numbers::pi_v<float> / float(kCircleUnits);
}

// Ids of placements and of classic clones come from this one pool; 0 tells that the allocation
// failed.
int DrawPlacementId()
{
    unsigned uiId = 0;
    return Trees().kPlacementIds.Allocate(uiId) ? int(uiId) : 0;
}

// Creates one kit instance per position of the record and files them, with their offsets from the
// fixture, as one placement. Terrain heights are asked in coordinates relative to the world
// origin, so the origin is taken off first and added again for CreateTreeInstance, which also gets
// the height negated.
void PlaceClusterTrees(NiNode* pkParent, const char* pcName, int iPlacement, int iCluster, float fScale, float fX,
                       float fY, int iHeading, bool bWorldFrame)
{
    TreeClusterRecord kRecord;
    if (!Manager() || !Manager()->GetCluster(iCluster, kRecord))
        return;
    NiMat3x3 kTurn;
    kTurn.SetRotationZ(HeadingAngle(iHeading));
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    const NiVec3 kFixture(fX - kOrigin.x, fY - kOrigin.y, 0.0f);
    const float fGround = WldGetTerrainHeight(kFixture.x, kFixture.y);
    TreePlacement kPlacement;
    kPlacement.iCluster = iCluster;
    for (size_t k = 0; k < kRecord.kPositions.size(); ++k) {
        const NiVec3 kTree = SnappedClusterPoint(kFixture, kTurn, kRecord.kPositions[k], fScale);
        const float fHeight = WldGetTerrainHeight(kTree.x, kTree.y);
        // Offsets are relative to the fixture, so CreateClusterColliders can add them to whatever
        // fixture position it is given.
        kPlacement.kOffsets.emplace_back(kTree.x - kFixture.x, kTree.y - kFixture.y,
                                         fHeight - float(kRecord.iHeightOffset) - fGround);
        // The seed variant goes round with the position number, so neighbours in the record differ
        // as long as there is more than one variant.
        kPlacement.kMembers.push_back(CreateTreeInstance(pkParent, pcName, kRecord.iTreeIndex, fScale,
                                                         kTree.x + kOrigin.x, kTree.y + kOrigin.y, -fHeight,
                                                         int(k % kTreeSeedVariants), bWorldFrame));
    }
    Trees().kPlacements[iPlacement] = std::move(kPlacement);
}

void PlaceClassicClusterTrees(int iCluster, int iPlacement, float fScale, float fX, float fY, int iHeading)
{
    TreeClusterRecord kRecord;
    Manager()->GetCluster(iCluster, kRecord);
    // Filed before the tree is checked, so that RemoveClusterPlacement finds the entry and frees
    // its id even when no clone is made.
    TreePlacement& kPlacement = Trees().kPlacements[iPlacement] = TreePlacement{};
    kPlacement.iCluster = iCluster;
    kPlacement.bClassic = true;
    const TreeMapEntry* pkEntry = ClusterTree(iCluster);
    const ClassicTreeSlot* pkSlot =
        pkEntry && pkEntry->iClassicSlot != 0 ? &Trees().kClassicSlots[size_t(pkEntry->iClassicSlot)] : nullptr;
    // A classic NIF whose first object was not a node leaves its slot empty.
    if (!pkEntry || pkEntry->iKind == kTreeSpeedTreeOnlyKind || !pkSlot || !pkSlot->spNode) {
        TreeLog("Failed to find Nerewyn tree representation for tree \"%s\".\n", kRecord.kName.c_str());
        return;
    }
    NiMat3x3 kTurn;
    kTurn.SetRotationZ(HeadingAngle(iHeading));
    NiMat3x3 kUpsideDown;
    kUpsideDown.SetRotationX(std::numbers::pi_v<float>);
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    const NiVec3 kFixture(fX - kOrigin.x, fY - kOrigin.y, 0.0f);
    const float fGround = WldGetTerrainHeight(kFixture.x, kFixture.y);
    for (const NiVec3& kOffset : kRecord.kPositions) {
        const NiVec3 kTree = SnappedClusterPoint(kFixture, kTurn, kOffset, fScale);
        const float fHeight = WldGetTerrainHeight(kTree.x, kTree.y);
        // Recorded before the clone is tried: a tree that gets no batch root or id still has its
        // offset, and so its collider.
        kPlacement.kOffsets.emplace_back(kTree.x - kFixture.x, kTree.y - kFixture.y, fHeight - fGround);
        if (!GetTreeBatchRoot(TREE_BATCH_CLASSIC))
            continue;
        // Each clone needs an id of its own besides the placement's; it goes into the node name
        // and is freed on removal.
        const int iClone = DrawPlacementId();
        if (iClone == 0)
            continue;
        ObjectRef<NiNode> spClone = static_cast<NiNode*>(pkSlot->spNode->Copy());
        ResetParticleControllersRecursive(spClone);
        char acName[48];
        FormatBounded(acName, sizeof(acName), " NerewynTreeFixture%04d - %05d", iClone, iCluster);
        spClone->SetName(acName);
        spClone->SetTranslation(kTree.x, kTree.y, fHeight);
        spClone->m_fLocalScale = std::fabs(fScale);
        // The clones are all turned half round the x axis; the heading moves their positions only
        // and does not turn the trees themselves.
        spClone->m_localRotate = kUpsideDown;
        NiNode* pkPool = GetTreeBatchNode(TREE_BATCH_CLASSIC);
        pkPool->AddChild(spClone);
        RefreshSceneObject(pkPool);
        kPlacement.kMembers.push_back(iClone);
        kPlacement.kNodes.push_back(spClone);
    }
}

void RemoveClusterPlacement(int iPlacement)
{
    TreeWorld& kTrees = Trees();
    const auto kFound = kTrees.kPlacements.find(iPlacement);
    if (kFound == kTrees.kPlacements.end())
        return;
    TreePlacement& kPlacement = kFound->second;
    // kMembers holds placement ids for classic clones but tree instance ids for kit trees, so each
    // kind must go back to where it came from.
    if (kPlacement.bClassic) {
        for (const ObjectRef<NiNode>& spClone : kPlacement.kNodes) {
            spClone->RemoveAllEffects();
            spClone->RefreshEffectState();
            DetachFromParent(spClone);
        }
        for (int iMember : kPlacement.kMembers)
            kTrees.kPlacementIds.Free(unsigned(iMember));
    } else {
        for (int iMember : kPlacement.kMembers)
            FreeTreeInstance(iMember);
    }
    for (int iCollider : kPlacement.kColliders)
        RemoveTreeCollider(iCollider);
    // kPlacement refers into the map, so the erase comes after its last use; the placement id is
    // freed last, when no entry bears it any more.
    kTrees.kPlacements.erase(kFound);
    kTrees.kPlacementIds.Free(unsigned(iPlacement));
}

// Claims a slot and reads the NIF at the first use of a tree; later loads, also from other
// clusters of the same tree, raise the use count alone.
void LoadClassicTree(int iCluster)
{
    int iIndex = 0;
    TreeMapEntry* pkEntry = ClusterTree(iCluster, &iIndex);
    TreeWorld& kTrees = Trees();
    if (!pkEntry || kTrees.kClassicSlots.empty())
        return;
    unsigned uiSlot = 0;
    if (pkEntry->iClassicSlot == 0 && kTrees.kClassicSlotIds.Allocate(uiSlot)) {
        char acPath[300];
        FormatBounded(acPath, sizeof(acPath), "zones/nifs/%s", pkEntry->acName);
        NiObjectStream kStream;
        if (LoadNifStream(kStream, acPath)) {
            // A top object that is no node leaves the slot without one, yet the slot is kept and
            // counted, so the file is not read again while in use.
            NiNode* pkTop = kStream.GetTopCount() > 0 ? NiDynamicCast<NiNode>(kStream.GetTopObject(0)) : nullptr;
            if (pkTop) {
                // The wrapper carries the vertex colour property for the whole tree and is the
                // node that gets cloned.
                ObjectRef<NiNode> spNode = new NiNode;
                spNode->AddChild(pkTop);
                ApplyNifPatches(acPath, spNode);
                NormalizeMaterialsRecursive(spNode, 0);
                auto* pkColours = new NiVertexColorProperty;
                pkColours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
                pkColours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
                spNode->AddProperty(pkColours);
                SetLODRangeRecursive(spNode, false, kClassicLodDistance);
                RefreshSceneObject(spNode);
                kTrees.kClassicSlots[uiSlot].spNode = spNode;
            }
            pkEntry->iClassicSlot = int(uiSlot);
        } else {
            // The entry keeps slot 0, so the next load tries the file again.
            kTrees.kClassicSlotIds.Free(uiSlot);
            TreeLog("Failed to load Nerewyn tree nif: \"%s\"\n", acPath);
        }
    }
    if (pkEntry->iClassicSlot != 0)
        ++kTrees.kClassicSlots[size_t(pkEntry->iClassicSlot)].iUseCount;
}

void ReleaseClassicTree(int iCluster)
{
    TreeMapEntry* pkEntry = ClusterTree(iCluster);
    TreeWorld& kTrees = Trees();
    if (!pkEntry || pkEntry->iClassicSlot == 0 || kTrees.kClassicSlots.empty())
        return;
    ClassicTreeSlot& kSlot = kTrees.kClassicSlots[size_t(pkEntry->iClassicSlot)];
    // The slot lives until its last user leaves. After two loads the first release leaves 1 and
    // returns; the second empties the slot and frees its id.
    if (--kSlot.iUseCount > 0)
        return;
    kSlot = ClassicTreeSlot{};
    kTrees.kClassicSlotIds.Free(unsigned(pkEntry->iClassicSlot));
    // Cleared last, as the lines above still need the number.
    pkEntry->iClassicSlot = 0;
}

void DressManagedInstance(int iInstance, int iCluster)
{
    int iIndex = 0;
    Manager()->GetClusterTreeIndex(iCluster, iIndex);
    const TreeMapEntry* pkEntry = TreeMapAt(iIndex);
    if (!pkEntry)
        return;
    Manager()->ApplyInstanceMaterials(iInstance, GetTreeTexture(pkEntry->iBranchTexture),
                                      GetTreeTexture(pkEntry->iLeafTexture), NewTreeMaterial(pkEntry->afBranchColours),
                                      NewTreeMaterial(pkEntry->afLeafColours));
}

}  // namespace

int FindClusterByName(const char* pcFileName)
{
    TreeClusterManager* pkManager = Manager();
    if (!pkManager || !pcFileName)
        return 0;
    return pkManager->FindClusterByName(WithTreeExtension(pcFileName, "nif").c_str());
}

bool IsClassicReplaceable(int iCluster)
{
    const TreeMapEntry* pkEntry = ClusterTree(iCluster);
    return pkEntry && pkEntry->iKind != kTreeSpeedTreeOnlyKind;
}

ClusterFixtureKind ClusterFixtureKindOf(int iCluster)
{
    // Kit instances and classic clones share the placement store, so both count as placed.
    return RouteOf(iCluster) == ClusterRoute::MANAGER ? CLUSTER_FIXTURE_MANAGED : CLUSTER_FIXTURE_PLACED;
}

void LoadClusterFixtureTemplate(int iCluster)
{
    if (!Manager())
        return;
    switch (RouteOf(iCluster)) {
    case ClusterRoute::MANAGER:
        Manager()->AddTemplateUse(iCluster);
        Manager()->SetTemplateLod(iCluster, kTemplateLodNear, kTemplateLodFar);
        break;
    case ClusterRoute::KIT_INSTANCES: {
        int iIndex = 0;
        Manager()->GetClusterTreeIndex(iCluster, iIndex);
        LoadTreeType(iIndex);
        break;
    }
    case ClusterRoute::CLASSIC:
        LoadClassicTree(iCluster);
        break;
    }
}

// Mirrors LoadClusterFixtureTemplate branch by branch; a step added to one needs its counterpart
// in the other.
void ReleaseClusterFixtureTemplate(int iCluster)
{
    if (!Manager())
        return;
    switch (RouteOf(iCluster)) {
    case ClusterRoute::MANAGER:
        Manager()->ReleaseTemplateUse(iCluster);
        break;
    case ClusterRoute::KIT_INSTANCES: {
        int iIndex = 0;
        Manager()->GetClusterTreeIndex(iCluster, iIndex);
        ReleaseTreeType(iIndex);
        break;
    }
    case ClusterRoute::CLASSIC:
        ReleaseClassicTree(iCluster);
        break;
    }
}

// The id returned is a manager instance on the MANAGER route and a placement otherwise. The two
// come from different sources, so callers must keep the ClusterFixtureKind along with the id.
int CreateClusterFixture(int iCluster, NiNode* pkParent, const char* pcName, float fScale, float fX, float fY, float,
                         int iHeading, bool bWorldFrame)
{
    if (!Manager())
        return 0;
    const ClusterRoute eRoute = RouteOf(iCluster);
    if (eRoute == ClusterRoute::MANAGER) {
        NiNode* pkLeafPool = GetTreeBatchNode(TREE_BATCH_LEAVES);
        const int iInstance = Manager()->CreateClusterInstance(GetTreeBatchNode(TREE_BATCH_BRANCHES), pkLeafPool,
                                                               pkLeafPool, iCluster, fScale, fX, fY, HeadingAngle(iHeading));
        if (iInstance != 0)
            DressManagedInstance(iInstance, iCluster);
        return iInstance;
    }
    const int iPlacement = DrawPlacementId();
    if (iPlacement == 0)
        return 0;
    if (eRoute == ClusterRoute::KIT_INSTANCES)
        PlaceClusterTrees(pkParent, pcName, iPlacement, iCluster, fScale, fX, fY, iHeading, bWorldFrame);
    else
        PlaceClassicClusterTrees(iCluster, iPlacement, fScale, fX, fY, iHeading);
    return iPlacement;
}

void RemoveClusterFixture(ClusterFixtureKind eKind, int iId)
{
    if (eKind == CLUSTER_FIXTURE_MANAGED) {
        if (Manager())
            Manager()->RemoveClusterInstance(iId);
    } else if (eKind == CLUSTER_FIXTURE_PLACED) {
        RemoveClusterPlacement(iId);
    }
}

void CreateClusterColliders(ClusterFixtureKind eKind, int iId, float fX, float fY, float, int16_t sRadius)
{
    if (eKind == CLUSTER_FIXTURE_MANAGED) {
        if (Manager())
            Manager()->CreateInstanceColliders(iId, fX, fY, sRadius);
        return;
    }
    const auto kFound = Trees().kPlacements.find(iId);
    if (eKind != CLUSTER_FIXTURE_PLACED || kFound == Trees().kPlacements.end())
        return;
    // There is an offset per tree, not per clone made. A collider id of 0 is not filed, and a
    // second call without a removal in between adds further colliders to the list.
    for (const NiVec3& kOffset : kFound->second.kOffsets)
        if (const int iCollider = CreateTreeCollider(fX + kOffset.x, fY + kOffset.y, sRadius))
            kFound->second.kColliders.push_back(iCollider);
}

void RemoveClusterColliders(ClusterFixtureKind eKind, int iId)
{
    if (eKind == CLUSTER_FIXTURE_MANAGED) {
        if (Manager())
            Manager()->RemoveInstanceColliders(iId);
        return;
    }
    const auto kFound = Trees().kPlacements.find(iId);
    if (eKind != CLUSTER_FIXTURE_PLACED || kFound == Trees().kPlacements.end())
        return;
    for (int iCollider : kFound->second.kColliders)
        RemoveTreeCollider(iCollider);
    // Emptied so that RemoveClusterPlacement does not remove the same ids a second time.
    kFound->second.kColliders.clear();
}

bool BeginClusterPositions(int iCluster, float& fX, float& fY, float& fZ)
{
    PositionWalk& kWalk = Walk();
    // Reset first, so a failed lookup leaves cluster 0 and NextClusterPosition refuses to go on.
    kWalk = PositionWalk{};
    if (!Manager() || !Manager()->GetCluster(iCluster, kWalk.kRecord))
        return false;
    kWalk.iCluster = iCluster;
    return NextClusterPosition(fX, iCluster, fY, fZ);
}

bool NextClusterPosition(float& fX, int iCluster, float& fY, float& fZ)
{
    PositionWalk& kWalk = Walk();
    if (!Manager() || kWalk.iCluster == 0 || kWalk.iCluster != iCluster)
        return false;
    if (kWalk.uiNext >= kWalk.kRecord.kPositions.size()) {
        // Ends the walk, so further calls give false until BeginClusterPositions starts another.
        // The outputs are left as they were.
        kWalk = PositionWalk{};
        return false;
    }
    const NiVec3& kPosition = kWalk.kRecord.kPositions[kWalk.uiNext++];
    fX = kPosition.x;
    fY = kPosition.y;
    fZ = kPosition.z;
    return true;
}

void StartClassicTrees()
{
    TreeWorld& kTrees = Trees();
    kTrees.kClassicSlots.assign(kClassicTreeSlots, ClassicTreeSlot{});
    // Ids start at 1, since slot 0 means none; entry 0 of the vector stays unused.
    kTrees.kClassicSlotIds.Init(1, kClassicTreeSlots - 1);
}

void StopClassicTrees()
{
    TreeWorld& kTrees = Trees();
    kTrees.kClassicSlots.clear();
    kTrees.kClassicSlotIds.Reset();
    // Old slot numbers would index the emptied vector in PlaceClassicClusterTrees, so all entries
    // go back to none.
    for (TreeMapEntry& kEntry : kTrees.kMap)
        kEntry.iClassicSlot = 0;
}

void ShiftClassicClones(const NiVec3& kDelta)
{
    // Kit placements have no nodes here, so only classic clones move; stored offsets are relative
    // to the fixture and stay right.
    for (auto& [iId, kPlacement] : Trees().kPlacements)
        for (const ObjectRef<NiNode>& spClone : kPlacement.kNodes)
            spClone->m_localTranslate = spClone->m_localTranslate - kDelta;
}
