#pragma once

// The zone data of the current region: "zones.dat" of "zones/zones.mpk".

inline constexpr char kZonesArchive[] = "zones/zones.mpk";
inline constexpr char kZonesEntry[] = "zones.dat";

// Opens the zone data of a region: the region's section of "zones.dat" must
// exist. Makes the region current and reads its "expansion" value; false
// when the archive, the entry or the section is missing.
bool OpenRegionZones(int region);
// The current region's "expansion" value (0 when none was read).
int RegionExpansion();
// True when the current region is a frontier region.
bool IsMarchfallRegion();

// Loads every enabled zone of the region into the zone slots and, for
// outdoor zones, builds their cells from the zone maps. False when
// "zones.dat" cannot be opened or a frontier region's keep data fails.
bool LoadRegionZones(int region);
// The "region" key of the zone's section of "zones.dat", read afresh; -1 when
// missing or when zones.dat cannot be opened.
int WldGetZoneRegion(int zone);
