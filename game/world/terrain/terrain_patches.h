#pragma once

#include <cstdint>

class NiNode;
class NiTriShape;

// The detailed terrain near the player: patch groups of 16 patches of
// 2048 x 2048 units, each drawn with a full (9 x 9), edge (9 x 9, borders
// stitchable to half resolution) or half (5 x 5) mesh taken from pools made
// once at zone entry.

inline constexpr int kPatchGroups = 10;
inline constexpr int kPatchesPerGroup = 16;
inline constexpr int kPatchSize = 2048;
inline constexpr int kHalfPatchMeshes = 144;
inline constexpr int kEdgePatchMeshes = 144;
inline constexpr int kFullPatchMeshes = 35;

enum PatchKind : std::int32_t {
    kNoPatch = 0,
    kHalfPatch = 1,
    kEdgePatch = 2,
    kFullPatch = 3,
};

struct PatchRecord {
    std::int32_t mesh = 0;
    std::int32_t kind = kNoPatch;
    std::int32_t mask = 0;
};

// The patch meshes, groups and zone meshes of the terrain world.
void CreatePatchGroups();
void CreateZoneMeshes();
void CreateHalfPatchMeshes();
void CreatePatchMeshes();
void FreeTerrainMeshes();

// Fills a bound slot's zone mesh from the height grid.
void FillZoneMesh(int slot, int cellX, int cellY);
// The level-of-detail pass over the cells within one of the player's cell;
// the number of patches that changed.
int WldUpdateTerrainDetail(float x, float y);
int UpdatePatchDetail(int x, int y, int slot);
void ReleasePatchMesh(int i, int j, int group);
// 1 when the slot had a group, which is now emptied and detached.
int ReleasePatchGroup(int slot);
// Marks the geometry changed and refits its bound.
void MarkTerrainMeshChanged(NiTriShape* mesh, bool full);

NiNode* GetPatchGroupNode(int group);
NiNode* GetPatchNode(int group, int patch);
const PatchRecord* GetPatchRecord(int group, int patch);
// The mesh of a pool entry of a patch kind (entry 1.. of its pool).
NiTriShape* GetPatchMesh(int kind, int entry);
NiTriShape* GetZoneMesh(int slot);
