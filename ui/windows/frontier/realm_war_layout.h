#pragma once

// Where the realm-war map of each realm draws its keeps, towers, realm
// lamps, relic temples and border keeps: points in zone-image pixels with
// the zone image (0..3) they lie on.

inline constexpr int kWarMapKeeps = 7;
inline constexpr int kWarMapTowers = 28;
inline constexpr int kWarMapLamps = 4;
inline constexpr int kWarMapBorderKeeps = 2;
inline constexpr int kWarMapZoneImages = 4;
inline constexpr int kWarMapRealmsWithKeeps = 3;  // map 3 (Roruzer) has none
inline constexpr int kWarMapRealms = 4;
inline constexpr int kWarMapTowerNearness = 12;

struct WarMapPoint {
    int x = 0, y = 0, image = 0;
};

struct WarMapTowerPoint {
    int x = 0, y = 0, image = 0, kind = 0;
};

struct RealmWarLayout {
    WarMapPoint keeps[kWarMapKeeps];
    WarMapPoint lamps[kWarMapLamps];
    WarMapTowerPoint towers[kWarMapTowers];
    WarMapPoint powerTemple;
    WarMapPoint strengthTemple;
    WarMapPoint borderKeeps[kWarMapBorderKeeps];
};

// The layout of map realm 0..2 with towers that crowd their keep on the
// same zone image pushed away from it; an empty layout for any other.
RealmWarLayout LoadMapLayout(int mapRealm);

// The zone image (0..3) on which the map shows the zone id; -1 when the map
// does not show it.
int ZoneImageIndex(int mapRealm, int zoneId);
