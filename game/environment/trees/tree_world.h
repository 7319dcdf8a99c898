#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/environment/trees/speed_tree_object.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/environment/trees/tree_leaf_changes.h"
#include "util/containers/id_allocator.h"

class TreeClusterManager;

// Everything the trees of the loaded zone hold: the tree map and its
// textures, the loaded tree types and their instances, the batch roots, the
// cluster manager, the cluster fixtures placed outside it and the classic
// NIF trees.

inline constexpr int kTreeMapSize = 128;
inline constexpr int kTreeMapFirst = 2;
inline constexpr int kTreeTextureSlots = 100;
inline constexpr int kTreeInstanceSlots = 5000;
inline constexpr int kTreeVariantSlots = 5;
inline constexpr int kTreeSeedVariants = 3;
inline constexpr int kClassicTreeSlots = 100;
inline constexpr int kTreeSpeedTreeOnlyKind = 2;

struct TreeMapEntry {
    char acModel[256] = {};
    int iBranchTexture = 0;
    int iLeafTexture = 0;
    char acName[256] = {};
    int iHeightOffset = 0;
    float fScale = 1.0f;
    int aiSeeds[4] = {};
    int iKind = 0;
    float afBranchColours[3] = {};  // diffuse, ambient, emissive
    float afLeafColours[3] = {};
    int iClassicSlot = 0;
};

struct TreeTextureSlot {
    char acName[256] = {};
    ObjectRef<NiSourceTexture> spTexture;
    int iUseCount = 0;
};

struct TreeType {
    std::array<std::unique_ptr<SpeedTreeObject>, kTreeVariantSlots> kVariants;
    ObjectRef<NiSourceTexture> spLeafTexture;
    ObjectRef<NiSourceTexture> spBranchTexture;
    int iInstanceCount = 0;
    int iLoadCount = 0;
    int iLeafTextureSlot = 0;
    int iBranchTextureSlot = 0;
};

struct TreeInstance {
    std::unique_ptr<SpeedTreeObject> pkTree;
    ObjectRef<NiNode> spNameNode;
    int iTreeIndex = 0;
    int iVariant = 0;
};

struct TreeBatchRoot {
    ObjectRef<NiNode> spRoot;
    std::vector<ObjectRef<NiNode>> kPool;  // newest first
};

// A cluster fixture placed outside the cluster manager.
struct TreePlacement {
    int iCluster = 0;
    std::vector<int> kMembers;
    std::vector<int> kColliders;
    std::vector<NiVec3> kOffsets;
    bool bClassic = false;
    std::vector<ObjectRef<NiNode>> kNodes;
};

struct ClassicTreeSlot {
    ObjectRef<NiNode> spNode;
    int iUseCount = 0;
};

struct TreeWorld {
    std::array<TreeMapEntry, kTreeMapSize> kMap;
    int iMapCount = 0;
    std::array<TreeTextureSlot, kTreeTextureSlots> kTextures;
    std::array<TreeType, kTreeMapSize> kTypes;
    std::vector<TreeInstance> kInstances = std::vector<TreeInstance>(kTreeInstanceSlots);
    std::array<TreeBatchRoot, TREE_BATCH_KINDS> kRoots;
    std::unique_ptr<TreeClusterManager> pkClusters;
    std::map<int, TreePlacement> kPlacements;
    IdAllocator kPlacementIds;
    std::vector<ClassicTreeSlot> kClassicSlots;
    IdAllocator kClassicSlotIds;
    float fWindTime = 0.0f;
    int iFrameCounter = 0;
    TreeLeafChanges kChangedLeaves;
};

TreeWorld& Trees();
// The entry of a tree map index, null outside 1 to 127.
TreeMapEntry* TreeMapAt(int iIndex);
