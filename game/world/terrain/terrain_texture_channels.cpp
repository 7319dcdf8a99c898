/*
 * Gives the texture layers of a terrain patch their coordinate sets, one per distinct tiling.
 * FillLayerTextureSets walks the layers of the cell's tile, asks WldAddTerrainTextureChannel for a
 * set, and computes coordinates only when that set is new to this fill. The channel list and the
 * next set number live for one fill, so a mesh that is filled again reuses the sets it gained
 * before.
 */
#include "game/world/terrain/terrain_texture_channels.h"

#include <new>

#include "engine/render/geometry/ni_geometry_data.h"
#include "game/world/log_hooks.h"
#include "game/world/terrain/terrain_mesh_tables.h"
#include "game/world/terrain/textures/terrain_layer.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr std::uint16_t kTextureCoordinatesChanged = 0x0008;
// A zone is 8 x 8 cells.
constexpr int kZoneCells = 8;
constexpr float kZoneSamples = static_cast<float>(kCellSamples * kZoneCells);
constexpr float kCellsPerZone = static_cast<float>(kZoneCells);

// One coordinate of a layer across the zone: the grid offset into the cell
// plus the cell's place in the zone, counted from the far side when flipped.
float LayerCoordinate(int offset, int local, bool flip, std::uint32_t tiling) {
    // Cell 3 of 8 runs from 0.375 to 0.5 across the zone; flipped, it covers the same span
    // backwards, from 0.5 to 0.375.
    const float within = static_cast<float>(offset) / kZoneSamples;
    float value = flip ? 1.0f - (within + static_cast<float>(kZoneCells - 1 - local) / kCellsPerZone)
                       : within + static_cast<float>(local) / kCellsPerZone;
    // Tilings 0 and 1 both leave the texture spread once over the zone.
    if (tiling > 1) {
        value *= static_cast<float>(tiling);
    }
    return value;
}

}  // namespace

int WldAddTerrainTextureChannel(NiGeometryData& mesh, TerrainLayer& layer, std::vector<TerrainTextureChannel>& channels,
                                int& nextSet, bool& isNew) {
    for (const TerrainTextureChannel& channel : channels) {
        if (channel.tiling == layer.m_uiTiling) {
            isNew = false;
            layer.SetTextureSet(channel.set);
            return channel.set;
        }
    }
    isNew = true;
    int set = nextSet;
    const int sets = mesh.GetTextureSets();
    // A mesh with 3 sets gets its first appended set as number 3. On a later fill set 3 exists
    // already and is handed out again without allocating.
    if (set >= sets) {
        if (sets >= kMaxTerrainTextureSets) {
            WorldCriticalLog("WldAddTerrainTextureChannel: Maximum number of texture sets exceeded!\n");
            return kNoTextureSet;
        }
        auto* coordinates = new (std::nothrow) NiPoint2[mesh.GetVertexCount()]();
        if (coordinates == nullptr) {
            WorldCriticalLog("WldAddTerrainTextureChannel: Cannot allocate texture coordinate array!\n");
            return kNoTextureSet;
        }
        mesh.AppendTextureSet(coordinates);
        set = sets;
    }
    // From here on nothing can fail, so layer, counter and channel list change together or not at
    // all.
    layer.SetTextureSet(set);
    nextSet = set + 1;
    channels.push_back({set, layer.m_uiTiling});
    return set;
}

void FillLayerTextureSets(NiGeometryData& mesh, const TerrainMeshGrid& grid, int cellX, int cellY, const ZoneCell& cell,
                          bool flipX, bool flipY, const TerrainManager& manager, int zone) {
    // The patch's own sets count as channels, so layers with these tilings share them: set 1
    // repeats once per cell, or 8 times over the zone, and set 0 on a 9-wide mesh 32 x 8 = 256
    // times.
    std::vector<TerrainTextureChannel> channels{{0, 256}, {1, 8}};
    int nextSet = kFirstLayerTextureSet;
    const int layers = manager.GetLayerCount(zone, cell.localX, cell.localY);
    for (int k = 0; k < layers; ++k) {
        TerrainLayer* layer = manager.GetLayer(zone, cell.localX, cell.localY, k);
        if (layer == nullptr) {
            continue;
        }
        bool isNew = false;
        const int set = WldAddTerrainTextureChannel(mesh, *layer, channels, nextSet, isNew);
        if (set == kNoTextureSet) {
            break;
        }
        // An earlier layer or FillVertices has filled this set already.
        if (!isNew) {
            continue;
        }
        // Fetched after the channel call, which may have just appended the set.
        NiPoint2* coordinates = mesh.GetTextureSet(static_cast<std::uint16_t>(set));
        for (int a = 0; a < grid.width; ++a) {
            for (int b = 0; b < grid.width; ++b) {
                const int gx = grid.gx0 + grid.step * a;
                const int gy = grid.gy0 + grid.step * b;
                coordinates[TerrainVertex(grid.width, a, b)] = {
                    LayerCoordinate(gx - kCellSamples * cellX, cell.localX, flipX, layer->m_uiTiling),
                    LayerCoordinate(gy - kCellSamples * cellY, cell.localY, flipY, layer->m_uiTiling)};
            }
        }
        mesh.SetDirtyFlags(static_cast<std::uint16_t>(mesh.GetDirtyFlags() | kTextureCoordinatesChanged));
    }
}
