/*
 * Finds the tables to upload for a geometry by asking TreeClusterLOD::Owning for its cluster. The
 * returned pointers lead into data the cluster and its first tree keep, so they must not outlive
 * those.
 */
#include "game/world/trees/tree_cluster_tables.h"

#include "game/environment/trees/tree_kit.h"
#include "game/world/trees/tree_cluster_lod.h"

const float* GetClusterTreeData(const NiGeometry* pkGeometry, uint16_t& usTrees)
{
    const TreeClusterLOD* pkCluster = TreeClusterLOD::Owning(pkGeometry);
    usTrees = pkCluster ? pkCluster->GetTreeCount() : 0;
    return pkCluster ? pkCluster->GetTreeData() : nullptr;
}

uint32_t GetClusterLeafBillboards(const NiGeometry* pkGeometry, const float*& pfTable)
{
    pfTable = nullptr;
    const TreeClusterLOD* pkCluster = TreeClusterLOD::Owning(pkGeometry);
    uint32_t uiFloats = 0;
    if (pkCluster && pkCluster->GetFirstTree())
        pfTable = pkCluster->GetFirstTree()->GetLeafBillboardTable(uiFloats);
    return uiFloats;
}

bool FindTreeClusterTables(const NiGeometry* pkGeometry, TreeClusterTables& kTables)
{
    kTables = TreeClusterTables{};
    // The tables are reset before this test, so a geometry without a cluster leaves null pointers
    // and zero counts, not those of an earlier call.
    if (!TreeClusterLOD::Owning(pkGeometry))
        return false;
    kTables.pfTrees = GetClusterTreeData(pkGeometry, kTables.usTrees);
    kTables.uiCornerFloats = GetClusterLeafBillboards(pkGeometry, kTables.pfCorners);
    return true;
}
