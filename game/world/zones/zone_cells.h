#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The outdoor cells of the loaded region: one `ZoneCell` per 8192-unit cell
// that has terrain, reached through the 128 x 128 `ZoneCellGrid`, and the
// `ZoneSlot` each cell belongs to through the `ZoneCellTable`.

inline constexpr int kWorldCells = 128;
inline constexpr int kCellSamples = 32;
inline constexpr int kZoneSlots = 20;

struct ZoneCell {
    // Indexed [x % 32][y % 32], x major; heights positive up.
    std::uint16_t heights[kCellSamples][kCellSamples] = {};
    std::uint8_t shadow[kCellSamples][kCellSamples] = {};
    // The cell's column and row within its zone, and its texture mirroring.
    std::int32_t localX = 0;
    std::int32_t localY = 0;
    std::int32_t flipX = 0;
    std::int32_t flipY = 0;
};

struct ZoneSlot {
    std::int32_t loaded = 0;
    std::int32_t zoneId = 0;
    std::int32_t textureZone = 0;
    float originX = 0.0f;
    float originY = 0.0f;
    std::int32_t flipX = 0;
    std::int32_t flipY = 0;
};

// A zone's point light: offsets from the slot's origin, height positive up.
struct ZoneLightRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t definition = 0;
};

struct LightDefinition {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t quadratic = 0;
    std::uint16_t radius = 0;
};

// A boundary polyline in the slot's coordinates (up to 100 points).
struct BoundaryRecord {
    std::int32_t count = 0;
    std::int32_t x[100] = {};
    std::int32_t y[100] = {};
};

struct ZoneJumpRecord {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    std::int32_t z1 = 0;
    std::int32_t z2 = 0;
    std::int32_t number = 0;
};

// Scene coordinates are world x and y minus this origin.
struct WorldOrigin {
    float x = 0.0f;
    float y = 0.0f;
};
WorldOrigin& CurrentWorldOrigin();

// The cell's record; null outside 0..127 or when the cell has no terrain.
const ZoneCell* GetZoneCell(int cellX, int cellY);
// The zone slot (0..19) the cell belongs to; -1 outside 0..127 or when none.
int GetCellZoneSlot(int cellX, int cellY);
// The slot's record; null outside 0..19.
const ZoneSlot* GetZoneSlot(int slot);

// The feature lists of a zone slot; empty outside 0..19.
const std::vector<ZoneLightRecord>& GetZoneLights(int slot);
const std::vector<BoundaryRecord>& GetZoneBoundaries(int slot);
const std::vector<ZoneJumpRecord>& GetZoneJumps(int slot);
// The light definition; null when the number has none.
const LightDefinition* GetLightDefinition(int number);

// "zones/zone%03d/<kind>%03d.mpk": a zone's archive of a kind ("dat", "ter",
// "lod", "tex", ...).
std::string ZoneArchivePath(int zone, const char* kind);

// Fills and empties the grid and the table; the region load (and tests) use them.
void SetZoneCell(int cellX, int cellY, int zoneSlot, const ZoneCell& cell);
void SetZoneSlot(int slot, const ZoneSlot& record);
void SetZoneFeatures(int slot, std::vector<ZoneLightRecord> lights, std::vector<BoundaryRecord> boundaries,
                     std::vector<ZoneJumpRecord> jumps);
void SetLightDefinition(int number, const LightDefinition& definition);
void ClearZoneCells();
