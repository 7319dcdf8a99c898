#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/math/ni_vec3.h"
#include "game/environment/trees/tree_cluster_record.h"
#include "util/containers/id_allocator.h"

class CSpeedTreeRT;
class NiMaterialProperty;
class NiNode;
class NiSourceTexture;

inline constexpr int kClusterTrees = 10;

// A placed cluster: its geometry (an instance of the cluster's template)
// and the collider objects of its trees.
struct ClusterInstance {
    std::unique_ptr<TreeClusterLOD> pkGeometry;
    int iCluster = 0;
    std::array<int, kClusterTrees> aiColliders{};
    bool bHasColliders = false;
};

// A merged geometry shared by the clusters of one tree with the same number
// of trees, with the first kit tree it was built from.
struct ClusterTemplateEntry {
    int16_t sUsers = 0;
    std::unique_ptr<TreeClusterLOD> pkTemplate;
    std::unique_ptr<CSpeedTreeRT> pkKitTree;
};

// The cluster records of the zone, the templates merged from their trees and
// the placed instances that draw the cluster fixtures in shader mode.
class TreeClusterManager {
public:
    TreeClusterManager();
    virtual ~TreeClusterManager();
    TreeClusterManager(const TreeClusterManager&) = delete;
    TreeClusterManager& operator=(const TreeClusterManager&) = delete;

    // Clears, then hands out cluster ids 1 to 199 and instance ids 1 to 2499.
    bool Reset();
    // Releases instances, templates and records; colliders stay.
    void Clear();

    // The next free cluster id for a copy of the record; 0 when none is free.
    int AddCluster(const TreeClusterRecord& kRecord);
    // The first cluster (by id) whose name equals the base name and
    // extension of the file name (same length, any case); 0 when none.
    int FindClusterByName(const char* pcFileName) const;
    bool GetCluster(int iCluster, TreeClusterRecord& kRecord) const;
    void GetClusterTreeIndex(int iCluster, int& iIndex) const;

    void AddTemplateUse(int iCluster);
    void ReleaseTemplateUse(int iCluster);
    void SetTemplateLod(int iCluster, float fNear, float fFar);

    // Instance id, 0 when the cluster has no template, no id is free or the
    // template makes no instance.
    int CreateClusterInstance(NiNode* pkBranchNode, NiNode* pkLeafNode, NiNode* pkFrondNode, int iCluster, float fScale,
                              float fX, float fY, float fAngle);
    void RemoveClusterInstance(int iInstance);
    void ApplyInstanceMaterials(int iInstance, NiSourceTexture* pkBranchTexture, NiSourceTexture* pkLeafTexture,
                                NiMaterialProperty* pkBranchMaterial, NiMaterialProperty* pkLeafMaterial);
    void CreateInstanceColliders(int iInstance, float fX, float fY, int16_t sRadius);
    void RemoveInstanceColliders(int iInstance);

    void Update();
    void Shift(const NiVec3& kDelta);

    const ClusterInstance* GetInstance(int iInstance) const;
    size_t GetTemplateCount() const { return m_kTemplates.size(); }

private:
    void BuildTemplate(TreeClusterRecord& kRecord);

    IdAllocator m_kClusterIds;
    IdAllocator m_kInstanceIds;
    std::map<int, TreeClusterRecord> m_kClusters;
    std::map<int, ClusterInstance> m_kInstances;
    std::map<uint32_t, ClusterTemplateEntry> m_kTemplates;
};

// (tree index << 16) | (number of positions & 0xFFFF).
uint32_t ClusterTemplateKey(const TreeClusterRecord& kRecord);
// A kit tree from an archive path or a file, set up for a cluster; null
// when it does not load.
std::unique_ptr<CSpeedTreeRT> LoadClusterKitTree(const char* pcPath);
