#pragma once

#include <cstdint>

#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"

// A region of one 8 x 8-cell zone whose corner cell is (firstX, firstY), with
// heights from a seeded generator (0..4000) and a fixed shadow pattern.
class TerrainRegion {
public:
    TerrainRegion(int firstX, int firstY, std::uint32_t seed = 1, int cells = 8) {
        ClearZoneCells();
        ZoneSlot slot;
        slot.loaded = 1;
        slot.zoneId = 1;
        slot.originX = static_cast<float>(firstX * 8192);
        slot.originY = static_cast<float>(firstY * 8192);
        SetZoneSlot(0, slot);
        std::uint32_t state = seed;
        for (int cx = 0; cx < cells; ++cx) {
            for (int cy = 0; cy < cells; ++cy) {
                ZoneCell cell;
                cell.localX = cx;
                cell.localY = cy;
                for (int x = 0; x < kCellSamples; ++x) {
                    for (int y = 0; y < kCellSamples; ++y) {
                        state = state * 1103515245u + 12345u;
                        cell.heights[x][y] = static_cast<std::uint16_t>((state >> 16) % 4001);
                        cell.shadow[x][y] = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xff);
                    }
                }
                SetZoneCell(firstX + cx, firstY + cy, 0, cell);
            }
        }
    }
    ~TerrainRegion() {
        WldDestroyTerrainRoots();
        Rendering().scene = nullptr;
        ClearZoneCells();
    }
    TerrainRegion(const TerrainRegion&) = delete;
    TerrainRegion& operator=(const TerrainRegion&) = delete;

    // Builds the terrain world and binds the cells around a world point.
    static void BindAround(float x, float y) {
        WldCreateTerrainWorld(false);
        TerrainStreamReport report;
        WldUpdateTerrainZones(x, y, report);
    }

    // The stored height at a grid point of the region.
    static int Stored(int gx, int gy) {
        const ZoneCell* cell = GetZoneCell(gx / kCellSamples, gy / kCellSamples);
        return cell == nullptr ? 0 : cell->heights[gx % kCellSamples][gy % kCellSamples];
    }
};
