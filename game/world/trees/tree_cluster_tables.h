#pragma once

#include <cstdint>

class NiGeometry;

// What the tree shaders upload for a geometry of a tree cluster: the
// cluster's tree table (offset x, y, z and scale per tree) and the leaf
// corner table of the cluster's kit tree, four floats a vector.
struct TreeClusterTables {
    const float* pfTrees = nullptr;
    uint16_t usTrees = 0;
    const float* pfCorners = nullptr;
    uint32_t uiCornerFloats = 0;
};

// False when the geometry belongs to no cluster.
bool FindTreeClusterTables(const NiGeometry* pkGeometry, TreeClusterTables& kTables);
