/*
 * Stores cluster records, builds the tree geometry they need and places copies of it in the scene.
 * A cluster is added first, then AddTemplateUse() builds or shares its template, and only then can
 * CreateClusterInstance() clone that template onto the terrain. Use is counted twice: each record
 * counts its own uses, and each template counts the records that share it. Records, templates and
 * instances live in maps owned by the manager, and records merely point at their templates.
 * Update() and Shift() then keep the instances in step with the player and the world origin.
 */
#include "game/environment/trees/tree_cluster_manager.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/environment/trees/tree_colliders.h"
#include "game/environment/trees/tree_kit.h"
#include "game/environment/trees/tree_kit_files.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_names.h"
#include "game/environment/trees/tree_textures.h"
#include "game/state/player/player_session.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/trees/tree_cluster_lod.h"
#include "game/world/zones/zone_cells.h"

namespace {

// Ids are handed out from 1, because 0 is what the methods return for failure or nothing found.
constexpr unsigned kLastClusterId = 199;
constexpr unsigned kLastInstanceId = 2499;

}  // namespace

// Packs the tree index above the position count: tree 3 with 4 positions gives 0x00030004.
// Clusters with equal keys share a template even if their positions differ, since positions are
// applied to the instance and not to the template.
uint32_t ClusterTemplateKey(const TreeClusterRecord& kRecord)
{
    return (uint32_t(kRecord.iTreeIndex) << 16) | (uint32_t(kRecord.kPositions.size()) & 0xFFFFu);
}

// Returns the tree loaded but not yet computed; BuildTemplate() still sets the lighting methods
// and calls Compute() with the seed.
std::unique_ptr<CSpeedTreeRT> LoadClusterKitTree(const char* pcPath)
{
    auto pkTree = std::make_unique<CSpeedTreeRT>();
    if (!LoadKitTreeFromPath(*pkTree, pcPath))
        return nullptr;
    pkTree->SetNumLeafRockingGroups(1);
    pkTree->SetLeafTextureFlip(0);
    return pkTree;
}

TreeClusterManager::TreeClusterManager() = default;

TreeClusterManager::~TreeClusterManager() { Clear(); }

bool TreeClusterManager::Reset()
{
    Clear();
    // The first result is stored so that the second pool is initialised even when the first one
    // fails.
    const bool bClusters = m_kClusterIds.Init(1, kLastClusterId);
    return m_kInstanceIds.Init(1, kLastInstanceId) && bClusters;
}

// Instances go before the templates they were cloned from. The records' template pointers dangle
// once the templates are gone, so the records are cleared right after and nothing may read them in
// between.
void TreeClusterManager::Clear()
{
    m_kClusterIds.Reset();
    m_kInstanceIds.Reset();
    for (auto& [iId, kInstance] : m_kInstances)
        if (kInstance.pkGeometry)
            kInstance.pkGeometry->Clear();
    m_kInstances.clear();
    for (auto& [uiKey, kEntry] : m_kTemplates)
        if (kEntry.pkTemplate)
            kEntry.pkTemplate->Clear();
    m_kTemplates.clear();
    m_kClusters.clear();
}

int TreeClusterManager::AddCluster(const TreeClusterRecord& kRecord)
{
    unsigned uiId = 0;
    if (!m_kClusterIds.Allocate(uiId))
        return 0;
    TreeClusterRecord& kStored = m_kClusters[int(uiId)] = kRecord;
    // A record copied out by GetCluster() can carry a template pointer and a count. The stored
    // copy starts without them, because it has not been entered as a user of any template.
    kStored.pkTemplate = nullptr;
    kStored.iTemplateReferences = 0;
    return int(uiId);
}

int TreeClusterManager::FindClusterByName(const char* pcFileName) const
{
    if (!pcFileName)
        return 0;
    const char* pcBase = TreeBaseName(pcFileName);
    const size_t uiLength = std::strlen(pcBase);
    // The whole base name has to match, ignoring case; a mere prefix finds nothing.
    for (const auto& [iId, kRecord] : m_kClusters)
        if (kRecord.kName.size() == uiLength && strcasecmp(kRecord.kName.c_str(), pcBase) == 0)
            return iId;
    return 0;
}

bool TreeClusterManager::GetCluster(int iCluster, TreeClusterRecord& kRecord) const
{
    const auto kFound = m_kClusters.find(iCluster);
    if (kFound == m_kClusters.end())
        return false;
    // The copy includes the template pointer, which the manager still owns and may free later.
    kRecord = kFound->second;
    return true;
}

void TreeClusterManager::GetClusterTreeIndex(int iCluster, int& iIndex) const
{
    const auto kFound = m_kClusters.find(iCluster);
    iIndex = kFound == m_kClusters.end() ? 0 : kFound->second.iTreeIndex;
}

void TreeClusterManager::AddTemplateUse(int iCluster)
{
    const auto kFound = m_kClusters.find(iCluster);
    if (kFound == m_kClusters.end())
        return;
    // The use is counted even if the build below fails. The pointer then stays null, and the next
    // call tries to build again.
    ++kFound->second.iTemplateReferences;
    if (!kFound->second.pkTemplate)
        BuildTemplate(kFound->second);
}

void TreeClusterManager::BuildTemplate(TreeClusterRecord& kRecord)
{
    const uint32_t uiKey = ClusterTemplateKey(kRecord);
    if (const auto kShared = m_kTemplates.find(uiKey); kShared != m_kTemplates.end()) {
        // The template counts this record once, however many uses the record itself has.
        ++kShared->second.sUsers;
        kRecord.pkTemplate = kShared->second.pkTemplate.get();
        return;
    }
    auto pkTemplate = std::make_unique<TreeClusterLOD>();
    std::vector<std::unique_ptr<CSpeedTreeRT>> kOwned;
    std::vector<CSpeedTreeRT*> kTrees;
    for (const int iSeed : kRecord.kSeeds) {
        std::unique_ptr<CSpeedTreeRT> pkTree = LoadClusterKitTree(kRecord.kModelPath.c_str());
        // A seed whose tree cannot be loaded or computed is left out, so the template may be built
        // from fewer trees than the record has positions.
        if (!pkTree)
            continue;
        pkTree->SetBranchLightingMethod(0);
        pkTree->SetLeafLightingMethod(0);
        pkTree->SetFrondLightingMethod(0);
        if (!pkTree->Compute(nullptr, uint32_t(iSeed), true))
            continue;
        kTrees.push_back(pkTree.get());
        kOwned.push_back(std::move(pkTree));
    }
    if (!pkTemplate->Build(kTrees)) {
        kRecord.pkTemplate = nullptr;
        TreeLog("Tree Cluster Manager: Failed to create tree cluster template - %s", kRecord.kName.c_str());
        return;
    }
    kRecord.pkTemplate = pkTemplate.get();
    ClusterTemplateEntry& kEntry = m_kTemplates[uiKey];
    kEntry.sUsers = 1;
    kEntry.pkTemplate = std::move(pkTemplate);
    // Only the first kit tree outlives this call, for the billboard request in Update(); the
    // others are destroyed with kOwned.
    kEntry.pkKitTree = std::move(kOwned.front());
}

void TreeClusterManager::ReleaseTemplateUse(int iCluster)
{
    const auto kFound = m_kClusters.find(iCluster);
    if (kFound == m_kClusters.end())
        return;
    TreeClusterRecord& kRecord = kFound->second;
    // The first test keeps a surplus release from driving the count below zero. Only the last use
    // of a record gives up its share: if record A has two uses and record B one on the same
    // template, sUsers is 2, and the template goes after all three are released.
    if (kRecord.iTemplateReferences <= 0 || --kRecord.iTemplateReferences != 0)
        return;
    if (const auto kEntry = m_kTemplates.find(ClusterTemplateKey(kRecord)); kEntry != m_kTemplates.end()) {
        if (--kEntry->second.sUsers == 0) {
            kEntry->second.pkTemplate->Clear();
            m_kTemplates.erase(kEntry);
        }
    }
    kRecord.pkTemplate = nullptr;
}

void TreeClusterManager::SetTemplateLod(int iCluster, float fNear, float fFar)
{
    const auto kFound = m_kClusters.find(iCluster);
    // The template takes a start and a length, not two limits: near 1000 and far 5000 are passed
    // as 1000 and 4000.
    if (kFound != m_kClusters.end() && kFound->second.pkTemplate)
        kFound->second.pkTemplate->SetLodDistances(fNear, fFar - fNear);
}

// Returns 0 unless the cluster already has a template. The scene nodes may be missing: the
// instance is then created and counted but hung nowhere, as it is attached only when all three are
// given.
int TreeClusterManager::CreateClusterInstance(NiNode* pkBranchNode, NiNode* pkLeafNode, NiNode* pkFrondNode,
                                              int iCluster, float fScale, float fX, float fY, float fAngle)
{
    const auto kFound = m_kClusters.find(iCluster);
    if (kFound == m_kClusters.end() || !kFound->second.pkTemplate)
        return 0;
    TreeClusterRecord& kRecord = kFound->second;
    unsigned uiId = 0;
    if (!m_kInstanceIds.Allocate(uiId))
        return 0;
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    // The arguments are world coordinates; subtracting the origin gives scene coordinates, which
    // the terrain lookup expects as well.
    const NiVec3 kPoint(fX - kOrigin.x, fY - kOrigin.y, WldGetTerrainHeight(fX - kOrigin.x, fY - kOrigin.y));
    std::unique_ptr<TreeClusterLOD> pkGeometry = TreeClusterLOD::Clone(*kRecord.pkTemplate, kPoint);
    if (!pkGeometry) {
        // The id was taken before cloning and has to go back, or each failed clone would use one
        // up.
        m_kInstanceIds.Free(uiId);
        return 0;
    }
    NiMat3x3 kTurn;
    kTurn.SetRotationZ(fAngle);
    for (size_t k = 0; k < kRecord.kPositions.size() && k < pkGeometry->GetTreeCount(); ++k) {
        NiVec3 kTree = SnappedClusterPoint(kPoint, kTurn, kRecord.kPositions[k], fScale);
        // Each tree stands on the ground at its own spot, not at the cluster's height. With the
        // cluster at 500, ground of 520 under the tree and a height offset of 10, the tree's z is
        // 510 and its stored relative z is 10.
        kTree.z = WldGetTerrainHeight(kTree.x, kTree.y) - float(kRecord.iHeightOffset);
        pkGeometry->SetTreePosition(uint16_t(k), kTree - kPoint);
        pkGeometry->SetTreeScale(uint16_t(k), fScale * (k < kRecord.kScales.size() ? kRecord.kScales[k] : 1.0f));
    }
    // The bounds depend on the positions and scales just set, so this follows the loop.
    pkGeometry->UpdateBounds();
    if (pkBranchNode && pkLeafNode && pkFrondNode) {
        pkBranchNode->AddChild(pkGeometry->GetNode(CLUSTER_BRANCHES));
        pkLeafNode->AddChild(pkGeometry->GetNode(CLUSTER_LEAVES));
        pkFrondNode->AddChild(pkGeometry->GetNode(CLUSTER_FRONDS));
    }
    ClusterInstance& kInstance = m_kInstances[int(uiId)];
    kInstance = ClusterInstance{};
    kInstance.pkGeometry = std::move(pkGeometry);
    kInstance.iCluster = iCluster;
    // The instance holds a use of its own, which keeps the template alive until
    // RemoveClusterInstance() releases it.
    ++kRecord.iTemplateReferences;
    for (NiNode* pkNode : {pkBranchNode, pkLeafNode, pkFrondNode})
        RefreshSceneObject(pkNode);
    return int(uiId);
}

void TreeClusterManager::RemoveClusterInstance(int iInstance)
{
    const auto kFound = m_kInstances.find(iInstance);
    if (kFound == m_kInstances.end())
        return;
    ClusterInstance& kInstance = kFound->second;
    kInstance.pkGeometry->Clear();
    if (kInstance.bHasColliders)
        for (int iCollider : kInstance.aiColliders)
            if (iCollider != 0)
                RemoveTreeCollider(iCollider);
    // Copied because erasing the entry destroys kInstance. The id is freed last, so it cannot be
    // handed out again while the old entry still exists.
    const int iCluster = kInstance.iCluster;
    m_kInstances.erase(kFound);
    ReleaseTemplateUse(iCluster);
    m_kInstanceIds.Free(unsigned(iInstance));
}

void TreeClusterManager::ApplyInstanceMaterials(int iInstance, NiSourceTexture* pkBranchTexture,
                                                NiSourceTexture* pkLeafTexture, NiMaterialProperty* pkBranchMaterial,
                                                NiMaterialProperty* pkLeafMaterial)
{
    const auto kFound = m_kInstances.find(iInstance);
    if (kFound == m_kInstances.end())
        return;
    TreeClusterLOD& kGeometry = *kFound->second.pkGeometry;
    const auto Dress = [](NiNode* pkNode, NiSourceTexture* pkTexture, NiMaterialProperty* pkMaterial) {
        if (!pkNode)
            return;
        pkNode->AddProperty(NewTreeTexturing(pkTexture));
        // The material is optional, but without a texture the part is not dressed at all and its
        // material is ignored.
        if (pkMaterial)
            pkNode->AddProperty(pkMaterial);
        pkNode->RefreshPropertyState();
    };
    if (pkBranchTexture)
        Dress(kGeometry.GetNode(CLUSTER_BRANCHES), pkBranchTexture, pkBranchMaterial);
    if (pkLeafTexture) {
        Dress(kGeometry.GetNode(CLUSTER_LEAVES), pkLeafTexture, pkLeafMaterial);
        // Fronds take the leaf texture and material.
        Dress(kGeometry.GetNode(CLUSTER_FRONDS), pkLeafTexture, pkLeafMaterial);
    }
}

void TreeClusterManager::CreateInstanceColliders(int iInstance, float fX, float fY, int16_t sRadius)
{
    const auto kFound = m_kInstances.find(iInstance);
    // A second set would overwrite the stored ids, and the first colliders could no longer be
    // removed.
    if (kFound == m_kInstances.end() || kFound->second.bHasColliders)
        return;
    ClusterInstance& kInstance = kFound->second;
    const uint16_t usTrees = std::min<uint16_t>(kInstance.pkGeometry->GetTreeCount(), kClusterTrees);
    for (uint16_t k = 0; k < usTrees; ++k) {
        // Tree positions are relative to the cluster point, so the caller passes that point in the
        // coordinates the colliders use.
        const NiVec3 kAt = kInstance.pkGeometry->GetTreePosition(k);
        kInstance.aiColliders[k] = CreateTreeCollider(fX + kAt.x, fY + kAt.y, sRadius);
    }
    kInstance.bHasColliders = true;
}

void TreeClusterManager::RemoveInstanceColliders(int iInstance)
{
    const auto kFound = m_kInstances.find(iInstance);
    if (kFound == m_kInstances.end())
        return;
    for (int& iCollider : kFound->second.aiColliders) {
        if (iCollider != 0)
            RemoveTreeCollider(iCollider);
        // Clearing the ids and the flag lets CreateInstanceColliders() run again and keeps
        // RemoveClusterInstance() from removing the same colliders twice.
        iCollider = 0;
    }
    kFound->second.bHasColliders = false;
}

void TreeClusterManager::Update()
{
    for (auto& [uiKey, kEntry] : m_kTemplates) {
        uint32_t uiFloats = 0;
        if (kEntry.pkKitTree)
            kEntry.pkKitTree->GetLeafBillboardTable(uiFloats);
    }
    const PlayerMotion* pkMotion = Session().records.motion;
    if (!pkMotion)
        return;
    const WorldOrigin& kOrigin = CurrentWorldOrigin();
    // Brings the player into scene coordinates: x and y lose the world origin and z changes sign,
    // so a motion z of -300 becomes 300.
    const NiVec3 kPlayer(pkMotion->x - kOrigin.x, pkMotion->y - kOrigin.y, -pkMotion->z);
    for (auto& [iId, kInstance] : m_kInstances)
        kInstance.pkGeometry->UpdateLOD(kPlayer);
}

void TreeClusterManager::Shift(const NiVec3& kDelta)
{
    for (auto& [iId, kInstance] : m_kInstances) {
        NiNode* pkNode = kInstance.pkGeometry->GetNode(CLUSTER_BRANCHES);
        // The branch node's translation stands for the whole cluster. A delta of 100 in x moves a
        // cluster from 250 to 150, while the trees keep their offsets from it.
        const NiVec3 kAt = pkNode ? pkNode->m_localTranslate : NiVec3{};
        kInstance.pkGeometry->SetPosition(kAt - kDelta);
    }
}

// The pointer refers to the manager's own entry and must not be kept past RemoveClusterInstance()
// or Clear().
const ClusterInstance* TreeClusterManager::GetInstance(int iInstance) const
{
    const auto kFound = m_kInstances.find(iInstance);
    return kFound == m_kInstances.end() ? nullptr : &kFound->second;
}
