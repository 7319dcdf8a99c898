#pragma once

#include <cstdint>
#include <vector>

class NiGeometryData;
class TerrainLayer;
class TerrainManager;
struct ZoneCell;

// The texture-coordinate sets of a layered terrain patch: sets 0 and 1 hold
// the detail and cell coordinates, each further set the coordinates of one
// layer tiling, shared by every layer of that tiling.

// A texture set of a patch mesh and its tiling (repeats across the zone).
struct TerrainTextureChannel {
    int set;
    std::uint32_t tiling;
};

inline constexpr int kNoTextureSet = -1;
// The most texture sets a patch mesh carries.
inline constexpr int kMaxTerrainTextureSets = 8;
// The first set handed to a layer tiling; sets 0 to 2 hold the patch's own.
inline constexpr int kFirstLayerTextureSet = 3;

// The texture set of the mesh for the layer's tiling, which the layer is told
// to read: the set of the channel with that tiling (isNew false), or else the
// next set, appended to the mesh when it does not have it yet (isNew true).
// kNoTextureSet, with a critical-log line, when the mesh already has
// kMaxTerrainTextureSets sets or the new set cannot be allocated.
int WldAddTerrainTextureChannel(NiGeometryData& mesh, TerrainLayer& layer, std::vector<TerrainTextureChannel>& channels,
                                int& nextSet, bool& isNew);

// The grid points of a patch mesh: vertex (a, b) samples grid point
// (gx0 + step a, gy0 + step b).
struct TerrainMeshGrid {
    int width;
    int step;
    int gx0;
    int gy0;
};

// Gives every layer of the cell's tile its texture set and fills each new
// set with the layer's coordinates across the zone (mirrored per axis by the
// flips, repeated by the tiling). The first layer that gets no set ends it.
void FillLayerTextureSets(NiGeometryData& mesh, const TerrainMeshGrid& grid, int cellX, int cellY, const ZoneCell& cell,
                          bool flipX, bool flipY, const TerrainManager& manager, int zone);
