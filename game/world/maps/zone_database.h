#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/world/log_hooks.h"

// What the map windows know of every zone: its name and region, where it
// sits on the region map and in the world, its description and realm, and the
// named areas inside it. Read once from "zones.dat" (in "zones/zones.mpk"),
// "ui/maps/regions.dat" and "ui/maps/areas.dat" (or their copies under
// "ui/custom/maps" for the custom skin set); independent of the zone tables
// of a region load.

inline constexpr int kMapZones = 512;
inline constexpr int kMapRegions = 512;

struct MapZoneEntry {
    std::int32_t zone = -1;
    std::int32_t region = 0;
    std::int32_t mapLeft = -1;
    std::int32_t mapTop = -1;
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::int32_t mapOffsetX = -1;
    std::int32_t mapOffsetY = -1;
    std::int32_t worldX = -1;
    std::int32_t worldY = -1;
    char name[32] = {};
    std::string description;
    std::int32_t realm = 0;
};

struct MapRegionEntry {
    std::int32_t zoneCount = 0;
    std::int32_t region = -1;
    std::int32_t zoneWidth = 50;
    std::int32_t zoneHeight = 50;
    char name[32] = {};
    std::string description;
};

struct MapArea {
    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t z = -1;
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::int32_t depth = -1;
    std::string name;
    std::string description;
    std::int32_t realm = -1;
};

class ZoneDatabase {
public:
    ZoneDatabase();

    // Reads the three files; a file that cannot be read is reported to the
    // log writer (the interface log of the owning window) and leaves its data
    // at the reset values. customSkinSet: the interface uses the custom skin
    // set, whose own map files are read when they exist.
    void Load(bool customSkinSet, WorldLogWriter log);

    // Null outside 0 to 511.
    const MapZoneEntry* GetZoneEntry(int zone) const;
    // 0 outside 0 to 511.
    int GetZoneRegion(int zone) const;
    // -1 for a negative region.
    int CountZonesInRegion(int region) const;
    // Clears out[0 .. capacity - 1], gives the region's entry and writes the
    // region's zone entries in zone order; their number.
    int GetZonesOfRegion(const MapZoneEntry** out, int capacity, const MapRegionEntry** regionEntry,
                         int region) const;
    int GetAreaCount(int zone) const;
    const MapArea* GetArea(int zone, int i) const;
    // The first zone of the region whose world rectangle holds (x, y), or -1.
    int FindAreaAt(int region, float x, float y) const;
    // The localized name of the region: a fixed table of regions, else the
    // name of the zone of that number when it lies in the region, else
    // "Region%03d" (in a buffer the next such call overwrites).
    const char* RegionName(int region) const;

private:
    void ReadZones(WorldLogWriter log);
    void ReadRegions(bool customSkinSet, WorldLogWriter log);
    void ReadAreas(bool customSkinSet, WorldLogWriter log);

    std::array<MapZoneEntry, kMapZones> zones_;
    std::array<MapRegionEntry, kMapRegions> regions_;
    std::map<int, std::vector<MapArea>> areas_;
};
