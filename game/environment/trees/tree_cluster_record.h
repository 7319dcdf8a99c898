#pragma once

#include <string>
#include <vector>

#include "engine/core/math/ni_vec3.h"

class TreeClusterLOD;

// One row of "tree_clusters.csv": a fixture name standing for up to ten
// trees of one kind, their offsets from the cluster's point, and per tree
// its scale and kit seed. The template fields belong to the cluster manager.
struct TreeClusterRecord {
    std::string kName;
    std::string kModelPath;
    std::vector<NiVec3> kPositions;
    std::vector<float> kScales;
    std::vector<int> kSeeds;
    int iTreeIndex = 0;
    int iHeightOffset = 0;
    TreeClusterLOD* pkTemplate = nullptr;
    int iTemplateReferences = 0;
};
