#include "game/world/zones/region_zones.h"

#include <cstdio>

#include "util/ini/ini_reader.h"
#include "util/stream/archive_entry_stream.h"

namespace {

int currentExpansion = 0;

}  // namespace

bool OpenRegionZones(int region) {
    // provisional: the full version also opens the region's zones (terrain, maps, scenery lists)
    currentExpansion = 0;
    ArchiveEntryStream stream(kZonesEntry, kZonesArchive);
    if (!stream.HasData()) {
        return false;
    }
    IniReader reader(stream);
    char section[32];
    std::snprintf(section, sizeof(section), "region%03d", region);
    if (!reader.FindSection(section)) {
        return false;
    }
    reader.GetInt("expansion", &currentExpansion, 0);
    return true;
}

int RegionExpansion() {
    return currentExpansion;
}

bool IsMarchfallRegion() {
    // provisional: the full version tests the current region against the Marchfall regions of the zone table
    return false;
}
