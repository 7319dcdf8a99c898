/*
 * Loads tree types on demand and places copies of their models in the scene. LoadTreeType counts
 * its users and loads textures and seed variants for the first; ReleaseTreeType drops them with
 * the last. CreateTreeInstance needs a loaded type: it copies a variant, dresses its branch, leaf
 * and frond nodes and hangs them either in the shared batch nodes or under the caller's parent.
 * FreeTreeInstance undoes that. Types, instances and the map live in the state returned by
 * Trees(), where a slot is free while it holds no tree.
 */
#include "game/environment/trees/tree_instances.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "game/environment/trees/speed_tree_object.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_names.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_textures.h"
#include "game/environment/trees/tree_world.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/zones/zone_cells.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"

namespace {

constexpr int kWindMethod = 2;
constexpr float kInstanceLodNear = 2500.0f;
constexpr float kInstanceLodFar = 8000.0f;

// A type counts as loaded once variant 0 has an object, even if that object's model failed to
// load; CreateTreeInstance checks for the model itself.
TreeType* LoadedType(int iIndex)
{
    if (!TreeMapAt(iIndex))
        return nullptr;
    TreeType& kType = Trees().kTypes[size_t(iIndex)];
    return kType.kVariants[0] ? &kType : nullptr;
}

// The loose file is tried only after the archive fails and when raw data is allowed. The object is
// stored either way, so users must ask IsLoaded.
void LoadVariant(TreeType& kType, int v, int iSeed, const char* pcArchivePath, const char* pcLoosePath)
{
    auto pkTree = std::make_unique<SpeedTreeObject>(kWindMethod, true, false);
    if (!pkTree->Load(pcArchivePath, uint32_t(iSeed)) && RawTreeData())
        pkTree->Load(pcLoosePath, uint32_t(iSeed));
    kType.kVariants[size_t(v)] = std::move(pkTree);
}

// The instance's three nodes with their names.
void NameNodes(SpeedTreeObject& kTree)
{
    kTree.GetBranchNode()->SetName("__speedtree_branch");
    kTree.GetLeafNode()->SetName("__speedtree_leaves");
    kTree.GetFrondNode()->SetName("__speedtree_fronds");
}

// Fronds share the leaves' texture and material. The light values are passed as whole percentages,
// so a colour of 0.25 becomes 25.
void Dress(SpeedTreeObject& kTree, const TreeType& kType, const TreeMapEntry& kEntry)
{
    if (kType.spBranchTexture)
        kTree.GetBranchNode()->AddProperty(NewTreeTexturing(kType.spBranchTexture));
    if (kType.spLeafTexture) {
        kTree.GetLeafNode()->AddProperty(NewTreeTexturing(kType.spLeafTexture));
        kTree.GetFrondNode()->AddProperty(NewTreeTexturing(kType.spLeafTexture));
    }
    kTree.GetBranchNode()->AddProperty(NewTreeMaterial(kEntry.afBranchColours));
    ObjectRef<NiMaterialProperty> spLeafMaterial = NewTreeMaterial(kEntry.afLeafColours);
    kTree.GetLeafNode()->AddProperty(spLeafMaterial);
    kTree.GetFrondNode()->AddProperty(spLeafMaterial);
    kTree.SetLeafLightValues(int32_t(kEntry.afLeafColours[1] * 100.0f), int32_t(kEntry.afLeafColours[0] * 100.0f),
                             int32_t(kEntry.afLeafColours[2] * 100.0f));
}

// The scale loses its sign, so a negative one cannot mirror the tree. Without a rotation the node
// keeps the one it has.
void Place(NiAVObject& kNode, const NiVec3& kAt, float fScale, const NiMat3x3* pkRotation)
{
    kNode.m_localTranslate = kAt;
    kNode.m_fLocalScale = std::fabs(fScale);
    if (pkRotation)
        kNode.m_localRotate = *pkRotation;
}

}  // namespace

// An index without a map entry is treated as an empty model name, so both buffers are still
// written.
void TreeModelPaths(int iIndex, char* pcArchivePath, size_t uiArchiveSize, char* pcLoosePath, size_t uiLooseSize)
{
    const TreeMapEntry* pkEntry = TreeMapAt(iIndex);
    const char* pcModel = pkEntry ? pkEntry->acModel : "";
    const std::string kEntryName = WithTreeExtension(pcModel, "nif");
    FormatBounded(pcArchivePath, uiArchiveSize, "archive://%s/%s:%s", kTreesFolderName,
                  WithTreeExtension(pcModel, "npk").c_str(), kEntryName.c_str());
    FormatBounded(pcLoosePath, uiLooseSize, "%s%s", kTreesFolderName, kEntryName.c_str());
}

void LoadTreeType(int iIndex)
{
    TreeMapEntry* pkEntry = TreeMapAt(iIndex);
    if (!pkEntry || pkEntry->acModel[0] == '\0')
        return;
    TreeType& kType = Trees().kTypes[size_t(iIndex)];
    // Counted on each call, also when the type is already loaded, so each load needs its own
    // release.
    ++kType.iLoadCount;
    if (kType.kVariants[0])
        return;
    kType.spBranchTexture = GetTreeTexture(pkEntry->iBranchTexture);
    kType.spLeafTexture = GetTreeTexture(pkEntry->iLeafTexture);
    // The slots are remembered because ReleaseTreeType hands the textures back by slot.
    kType.iBranchTextureSlot = pkEntry->iBranchTexture;
    kType.iLeafTextureSlot = pkEntry->iLeafTexture;
    kType.iInstanceCount = 0;
    char acArchivePath[600];
    char acLoosePath[600];
    TreeModelPaths(iIndex, acArchivePath, sizeof(acArchivePath), acLoosePath, sizeof(acLoosePath));
    // A seed of 0 means that the entry has no variant in this place.
    for (int v = 0; v < kTreeSeedVariants; ++v)
        if (pkEntry->aiSeeds[v] != 0)
            LoadVariant(kType, v, pkEntry->aiSeeds[v], acArchivePath, acLoosePath);
}

void ReleaseTreeType(int iIndex)
{
    TreeType* pkType = LoadedType(iIndex);
    // With two users the count falls to 1 and everything stays; the next release brings it to 0
    // and frees the type.
    if (!pkType || --pkType->iLoadCount >= 1)
        return;
    for (auto& pkVariant : pkType->kVariants)
        pkVariant.reset();
    pkType->spLeafTexture = nullptr;
    pkType->spBranchTexture = nullptr;
    // The slots must be read before the type is reset below.
    ReleaseTreeTexture(pkType->iLeafTextureSlot);
    ReleaseTreeTexture(pkType->iBranchTextureSlot);
    *pkType = TreeType{};
}

int CreateTreeInstance(NiNode* pkParent, const char* pcName, int iIndex, float fScale, float fX, float fY, float fZ,
                       int iVariant, bool bWorldFrame)
{
    TreeType* pkType = LoadedType(iIndex);
    if (!pkType)
        return 0;
    TreeWorld& kTrees = Trees();
    // The search starts at 1 because 0 is the return value for failure.
    int iSlot = 1;
    while (iSlot < kTreeInstanceSlots && kTrees.kInstances[size_t(iSlot)].pkTree)
        ++iSlot;
    if (iSlot >= kTreeInstanceSlots)
        return 0;
    // A variant whose model failed to load gives way to variant 0; without a
    // loaded variant 0 there is nothing to instance.
    const int v = ((iVariant % kTreeSeedVariants) + kTreeSeedVariants) % kTreeSeedVariants;
    // The index was wrapped into range, negative numbers included: -1 picks the last variant.
    const SpeedTreeObject* pkSource = pkType->kVariants[size_t(v)].get();
    if (!pkSource || !pkSource->IsLoaded())
        pkSource = pkType->kVariants[0]->IsLoaded() ? pkType->kVariants[0].get() : nullptr;
    std::unique_ptr<SpeedTreeObject> pkTree = pkSource ? pkSource->MakeInstance(0.0f, 0.0f, 0.0f) : nullptr;
    if (!pkTree)
        return 0;
    const TreeMapEntry& kEntry = kTrees.kMap[size_t(iIndex)];
    // Counted only once the copy exists, so the early returns above leave nothing to undo.
    // FreeTreeInstance takes it off again.
    ++pkType->iInstanceCount;
    TreeInstance& kInstance = kTrees.kInstances[size_t(iSlot)];
    kInstance.iTreeIndex = iIndex;
    // Holds the wrapped variant that was asked for, even when variant 0 supplied the model.
    kInstance.iVariant = v;
    NameNodes(*pkTree);
    Dress(*pkTree, *pkType, kEntry);

    const float fHeight = fZ + float(kEntry.iHeightOffset);
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    NiVec3 kAt(fX, fY, fHeight);
    // In the world frame the point is absolute, so the origin comes off, and up is negative z: a
    // height of 100 with an offset of 20 gives z -120. Otherwise the point goes to the kit tree
    // unchanged, and an extra node carries the name under the parent.
    if (bWorldFrame) {
        kAt = NiVec3(fX - kOrigin.x, fY - kOrigin.y, -fHeight);
        pkTree->SetPosition(kAt.x, kAt.y, kAt.z);
    } else {
        pkTree->GetKitTree()->SetTreePosition(fX, fY, fHeight);
        kInstance.spNameNode = new NiNode;
        kInstance.spNameNode->SetName(pcName ? pcName : "");
        if (pkParent)
            pkParent->AddChild(kInstance.spNameNode);
    }
    float fTreeScale = fScale * kEntry.fScale;
    NiMat3x3 kRotation;
    // Kit trees grow along positive z; half a turn about x points them along the scene's negative
    // z, which is up.
    kRotation.SetRotationX(std::numbers::pi_v<float>);
    const bool bShaders = TreeModes().bShaderMode;
    // Batching needs both roots and a world-frame tree; otherwise the nodes go under the parent.
    NiNode* pkBranchPool = GetTreeBatchRoot(TREE_BATCH_BRANCHES) && GetTreeBatchRoot(TREE_BATCH_LEAVES) && bWorldFrame
                               ? GetTreeBatchNode(TREE_BATCH_BRANCHES)
                               : nullptr;
    if (pkBranchPool) {
        // Batched nodes do not hang under the parent and inherit nothing from it, so its world
        // translation, rotation and scale are worked in here.
        if (pkParent) {
            kAt = kAt + pkParent->m_worldTranslate;
            kRotation = pkParent->m_worldRotate.Times(kRotation);
            fTreeScale *= pkParent->m_worldScale;
        }
        Place(*pkTree->GetBranchNode(), kAt, fTreeScale, &kRotation);
        // In shader mode the leaf node is not given the half turn, here or in the branch below.
        Place(*pkTree->GetLeafNode(), kAt, fTreeScale, bShaders ? nullptr : &kRotation);
        Place(*pkTree->GetFrondNode(), kAt, fTreeScale, &kRotation);
        NiNode* pkLeafPool = GetTreeBatchNode(TREE_BATCH_LEAVES);
        pkBranchPool->AddChild(pkTree->GetBranchNode());
        pkLeafPool->AddChild(pkTree->GetLeafNode());
        pkLeafPool->AddChild(pkTree->GetFrondNode());
        RefreshSceneObject(pkBranchPool);
        RefreshSceneObject(pkLeafPool);
    } else {
        // Under the parent, its transform is inherited, so only the tree's own rotation and scale
        // are set. Without a parent the nodes stay unattached.
        pkTree->GetBranchNode()->m_localRotate = kRotation;
        pkTree->GetFrondNode()->m_localRotate = kRotation;
        if (!bShaders)
            pkTree->GetLeafNode()->m_localRotate = kRotation;
        for (NiNode* pkNode : {pkTree->GetBranchNode(), pkTree->GetLeafNode(), pkTree->GetFrondNode()}) {
            pkNode->m_fLocalScale = std::fabs(fTreeScale);
            if (pkParent)
                pkParent->AddChild(pkNode);
        }
    }
    for (NiNode* pkNode : {pkTree->GetBranchNode(), pkTree->GetLeafNode(), pkTree->GetFrondNode()})
        RefreshSceneObject(pkNode);
    pkTree->GetKitTree()->SetInstanceRefresh(1);
    pkTree->SetLodLimits(kInstanceLodNear, kInstanceLodFar);
    pkTree->SetLeafIndex(iSlot);
    // Storing the tree is what marks the slot as taken.
    kInstance.pkTree = std::move(pkTree);
    return iSlot;
}

void FreeTreeInstance(int iSlot)
{
    if (iSlot < 1 || iSlot >= kTreeInstanceSlots)
        return;
    TreeInstance& kInstance = Trees().kInstances[size_t(iSlot)];
    if (!kInstance.pkTree)
        return;
    // The tree index is checked again before it is used to reach into the type table.
    if (TreeMapAt(kInstance.iTreeIndex))
        --Trees().kTypes[size_t(kInstance.iTreeIndex)].iInstanceCount;
    // The parents refer to these nodes themselves, so clearing the slot alone would leave them in
    // the scene.
    for (NiNode* pkNode :
         {kInstance.pkTree->GetBranchNode(), kInstance.pkTree->GetLeafNode(), kInstance.pkTree->GetFrondNode()})
        DetachFromParent(pkNode);
    // Present only for trees placed outside the world frame.
    if (kInstance.spNameNode)
        DetachFromParent(kInstance.spNameNode);
    kInstance = TreeInstance{};
}

// Null for slot 0, for a slot out of range and for a free one, so a failed CreateTreeInstance
// result can be passed in directly.
SpeedTreeObject* GetTreeInstance(int iSlot)
{
    return iSlot >= 1 && iSlot < kTreeInstanceSlots ? Trees().kInstances[size_t(iSlot)].pkTree.get() : nullptr;
}
