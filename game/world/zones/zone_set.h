#pragma once

#include <cstdint>
#include <vector>

#include "game/world/zones/zone_feature_records.h"

// The zones of the loaded region: the zone slots, the cell table and the
// terrain cells built from the zones' maps. The world is 128 by 128 cells of
// 8192 units; a cell holds 32 by 32 height samples 256 units apart.
inline constexpr int kWorldCells = 128;
inline constexpr int kCellUnits = 8192;
inline constexpr int kSampleUnits = 256;
inline constexpr int kCellSamples = 32;
inline constexpr int kZoneSlots = 20;

struct WorldOrigin {
    float x = 0.0f;
    float y = 0.0f;
};

// The terrain of one cell, arrays indexed [i][j] (i along x, j along y).
struct ZoneCell {
    std::int16_t localX = 0, localY = 0;
    std::int16_t flipX = 0, flipY = 0;
    std::int16_t textureZone = 0;
    std::uint16_t heights[kCellSamples][kCellSamples] = {};
    std::uint8_t shadow[kCellSamples][kCellSamples] = {};
};

struct ZoneSlot {
    std::int32_t loaded = 0;
    std::int32_t zoneId = 0;
    float originX = 0.0f, originY = 0.0f;
    std::int32_t flipX = 0, flipY = 0;
    std::int32_t textureZone = 0;
    std::int32_t proxyZone = 0;
    // The zone whose data archives the slot reads: its proxy when set.
    int DataZone() const { return proxyZone != 0 ? proxyZone : zoneId; }
};
