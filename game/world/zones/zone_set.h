#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/world/zones/fixture_placement.h"
#include "game/world/zones/zone_feature_records.h"

// The zones of the loaded region: the zone slots, the cell table and the
// terrain cells built from the zones' maps. The world is 128 by 128 cells of
// 8192 units; a cell holds 32 by 32 height samples 256 units apart.

inline constexpr int kWorldCells = 128;
inline constexpr int kCellUnits = 8192;
inline constexpr int kSampleUnits = 256;
inline constexpr int kCellSamples = 32;
inline constexpr int kZoneSlots = 20;
inline constexpr int kZoneIds = 500;
inline constexpr int kZoneNameSize = 64;
inline constexpr int kZonePathSize = 128;
inline constexpr int kGridMapEntries = 200;
inline constexpr int kWaterIndices = 15;

// zones.dat "type" of a zone.
enum ZoneType : std::int32_t {
    kZoneOutdoor = 0,
    kZoneCity = 1,
    kZoneDungeon = 2,
    kZoneHousingOutdoor = 3,
    kZoneSkyCity = 4,
};

inline bool IsOutdoorZoneType(int type) {
    return type == kZoneOutdoor || type == kZoneHousingOutdoor;
}

struct WorldOrigin {
    float x = 0.0f;
    float y = 0.0f;
};

// The cell offsets of the service's zone-entry position message.
struct ServerRegionOffset {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    bool set = false;
};

struct RegionFlags {
    std::int32_t phousing = 0;
    std::int32_t marchfall = 0;
    std::int32_t grassDefs = 1;
    std::int32_t tutorial = 0;
};

// The terrain of one cell, arrays indexed [i][j] (i along x, j along y).
struct ZoneCell {
    std::int16_t localX = 0, localY = 0;
    std::int16_t flipX = 0, flipY = 0;
    std::int16_t textureZone = 0;
    std::int16_t border = 0;
    std::uint16_t heights[kCellSamples][kCellSamples] = {};
    std::uint16_t waterHeights[kCellSamples][kCellSamples] = {};
    std::uint8_t lava[kCellSamples][kCellSamples] = {};
    std::uint8_t waterKinds[kCellSamples][kCellSamples] = {};
    std::uint8_t shadow[kCellSamples][kCellSamples] = {};
    // Word i holds bit j for sample [i][j].
    std::uint32_t steepness[kCellSamples] = {};
    std::vector<FixturePlacement> fixtures;
};

struct ZoneSlot {
    std::int32_t loaded = 0;
    std::int32_t zoneId = 0;
    std::int32_t type = kZoneOutdoor;
    std::int32_t temperature = 40;
    float originX = 0.0f, originY = 0.0f;
    std::int32_t width = 0, height = 0;  // cells
    std::int32_t flipX = 0, flipY = 0;
    std::int32_t textureZone = 0;
    std::int32_t scaleFactor = 8;
    std::int32_t offsetFactor = 128;
    std::int32_t firstGridOffset = -1;
    char name[kZoneNameSize] = {};
    char folderName[kZoneNameSize] = {};
    std::array<std::int32_t, kGridMapEntries> gridMap{};
    std::vector<RiverRecord> rivers;
    std::vector<BoundarySegment> boundaries;
    std::vector<ZoneJump> jumps;
    std::vector<FogRegion> fogRegions;
    std::vector<ZoneLight> lights;
    std::int32_t overrideTime = 0;
    std::int32_t proxyZone = 0;
    char zonePath[kZonePathSize] = {};
    // Grass maps of N by N (N1 by N1 for set 1), stored [x][y]. A map the
    // zone lacks is empty and reads as zeros; N is 0 for a set not read.
    std::vector<std::uint8_t> grassMap, grassMap1, densityMap, densityMap1, shadeMap;
    std::vector<std::uint8_t> shadePalette;  // 768 bytes or empty
    std::int32_t grassMapSize = 0, grassMap1Size = 0;

    // The zone whose data archives the slot reads: its proxy when set.
    int DataZone() const { return proxyZone != 0 ? proxyZone : zoneId; }
};

struct ZoneSet {
    std::int32_t region = 0;
    std::int32_t zoneCount = 0;
    std::int32_t terrainOptionA = 0;
    std::int32_t terrainOptionOldRivers = 0;
    std::int32_t terrainOptionC = 0;
    std::array<ZoneSlot, kZoneSlots> slots{};
};

// The terrain cells by cell index. The table keeps the indices that hold a
// cell, so that emptying it visits those cells and not the whole world.
// Each cell is an allocation of its own: cells sharing blocks would keep
// more memory in use, as a block is freed only whole.
class ZoneCellTable {
public:
    // The cell at index 0..kWorldCells^2 - 1; null when none.
    ZoneCell* Get(int index) const { return cells_[static_cast<std::size_t>(index)].get(); }
    // A blank cell at the index; a cell already there is blanked in place.
    ZoneCell& Make(int index);
    // Frees every cell.
    void Clear();

private:
    std::array<std::unique_ptr<ZoneCell>, kWorldCells * kWorldCells> cells_;
    std::vector<int> held_;
};

// Everything a region load builds, reset by the next load.
struct ZoneWorld {
    ZoneSet set;
    std::array<std::int16_t, kWorldCells * kWorldCells> cellTable{};
    ZoneCellTable cells;
    RegionFlags regionFlags;
    WorldOrigin origin;
    ServerRegionOffset serverOffset;
    // By zone id: names (kept across loads), proxies and reverse proxies.
    std::array<std::array<char, kZoneNameSize>, kZoneIds> names{};
    std::array<std::int32_t, kZoneIds> proxies{};
    std::array<std::int32_t, kZoneIds> reverseProxies{};

    // A blank zone set for the region in place of the loaded one.
    void RenewSet(int region);
};

// The one instance.
ZoneWorld& Zones();
ZoneSet& CurrentZoneSet();

// Cell index of a world coordinate: truncated to an integer, then divided by
// 8192 toward zero.
int CellOfCoordinate(float value);
// True for cell coordinates inside the 128 by 128 world.
bool IsWorldCell(int cx, int cy);
inline int CellIndex(int cx, int cy) { return cx * kWorldCells + cy; }


// Frees every cell with its fixtures and every slot's feature lists and map
// buffers. Returns 1.
int FreeZoneCells();
// Clears the slots, the cell table, the cells, the region flags and the
// proxy tables for a new region load (the name table stays).
void ResetZoneWorld(int region);
