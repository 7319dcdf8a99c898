#pragma once

#include <array>
#include <cstdint>

class ZoneTableArchives;

// The feature lists of the loaded zones (fog regions, classic river records,
// boundaries, lights, zone jumps) and the region-wide grass types, light
// definitions and detail map, read at zone entry in this order:
// WldLoadRiverRecords, WldLoadBoundaries, WldLoadZoneLights,
// WldLoadZoneJumps, WldLoadFogRegions, WldLoadGrass (set 0, and set 1 when
// the region's grass_defs is 2), WldLoadDetailMap, WldLoadLightDefinitions.

inline constexpr int kLightDefinitions = 256;
inline constexpr int kGrassSets = 2;
inline constexpr int kGrassGroups = 26;
inline constexpr int kGrassGroupMembers = 20;
inline constexpr int kGrassTypes = 500;

struct LightDefinition {
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t flag = 0;
    std::uint16_t value = 0;
    std::uint16_t range = 0;
};

struct GrassType {
    std::array<std::int16_t, 9> values{};      // columns 4..12
    std::array<float, 4> floats{};             // columns 13..16
    std::array<std::int16_t, 3> colours{};     // columns 17..19, 255 when 0
};

struct GrassSet {
    char texture[64] = {};
    std::int32_t density = 0;
    std::int32_t alphaTest = 0;
    // Member ids of each group (ids above 255 do not fit a member slot).
    std::array<std::array<std::uint8_t, kGrassGroupMembers>, kGrassGroups> groups{};
    std::array<GrassType, kGrassTypes> types{};
};

// The detail map a region without a "detailmap" key gets.
inline constexpr const char* kDefaultDetailMap = "d00.bmp";

struct RegionFeatureTables {
    std::array<LightDefinition, kLightDefinitions> lights{};
    std::array<GrassSet, kGrassSets> grass{};
    char detailMap[64] = {};
};

RegionFeatureTables& RegionFeatures();
// Empties the grass tables, the light definitions and the detail map name.
void ClearRegionFeatures();

// Each reads the loaded slots' tables from the archives the load holds.
int WldLoadRiverRecords(ZoneTableArchives& tables);
int WldLoadBoundaries(ZoneTableArchives& tables);
int WldLoadZoneLights(ZoneTableArchives& tables);
int WldLoadZoneJumps(ZoneTableArchives& tables);
int WldLoadFogRegions(ZoneTableArchives& tables);
// False when the grass file cannot be opened.
bool WldLoadGrass(int region, int set);
int WldLoadDetailMap(int region);
// False when "zones/textures/lightdef.csv" cannot be opened.
bool WldLoadLightDefinitions();
