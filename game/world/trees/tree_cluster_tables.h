#pragma once

#include <cstdint>

class NiGeometry;

// What the tree shaders upload for a geometry of a placed tree cluster: the
// cluster's tree table (offset x, y, z and scale per tree) and the leaf
// corner table of the cluster's first kit tree, four floats a vector.
struct TreeClusterTables {
    const float* pfTrees = nullptr;
    uint16_t usTrees = 0;
    const float* pfCorners = nullptr;
    uint32_t uiCornerFloats = 0;
};

// The per-tree data of the cluster that owns the geometry; null and a count
// of 0 when it belongs to no cluster.
const float* GetClusterTreeData(const NiGeometry* pkGeometry, uint16_t& usTrees);
// The leaf billboard table of the owning cluster's first tree and its length
// in floats; 0 when the geometry belongs to no cluster.
uint32_t GetClusterLeafBillboards(const NiGeometry* pkGeometry, const float*& pfTable);
// Both tables; false when the geometry belongs to no cluster.
bool FindTreeClusterTables(const NiGeometry* pkGeometry, TreeClusterTables& kTables);
