#pragma once

#include <vector>

// Which meshes of a barded mount's parts are shown: for the three horse
// material lists chosen by theme and materials (keys), the mesh-material
// numbers of the first list, the second list and both together. Records
// live until the client exits.
struct MeshMaterialRecord {
    int aiKeys[3] = {};
    std::vector<int> kFirst;
    std::vector<int> kSecond;
    std::vector<int> kCombined;
};

// The record of the keys, made from the mesh-material lists when missing:
// list a's positive values form the first list; list b's negative values
// move from the first list to the second, its positive values join the
// second unless the first holds them; list c's negative values leave both.
// Lists a and b both 0 give empty lists.
const MeshMaterialRecord& BuildMeshMaterialRecord(int iA, int iB, int iC);
// The record of the keys, none when it was never built.
const MeshMaterialRecord* FindMeshMaterialRecord(int iA, int iB, int iC);
