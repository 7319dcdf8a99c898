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
// True when the current region is one of the Marchfall regions.
bool IsMarchfallRegion();
