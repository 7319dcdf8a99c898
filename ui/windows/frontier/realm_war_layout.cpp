/*
 * Holds the fixed positions of everything drawn on the three maps with keeps, and the zone ids
 * behind the zone images of all four maps. Loading a layout copies the table entry and then nudges
 * crowded towers in the copy, so the table itself stays constant. A separate lookup turns a zone
 * id into the image that shows it.
 */
#include "ui/windows/frontier/realm_war_layout.h"

#include <cmath>

namespace {

// The groups follow the field order of RealmWarLayout: keeps, lamps, towers, power temple,
// strength temple, border keeps. Towers stand four to a keep in keep order, and their fourth
// number is the tower kind.
constexpr RealmWarLayout kLayouts[kWarMapRealmsWithKeeps] = {
    // Dizazaze
    {{{92, 19, 1}, {37, 32, 1}, {99, 103, 1}, {32, 39, 2}, {103, 78, 2}, {44, 87, 3}, {102, 100, 0}},
     {{46, 34, 0}, {46, 81, 0}, {67, 88, 3}, {94, 56, 3}},
     {{101, 16, 1, 0}, {87, 25, 1, 1},  {87, 55, 1, 2},   {58, 18, 1, 3},  {29, 30, 1, 1},  {43, 40, 1, 0},
      {66, 37, 1, 2},  {8, 30, 1, 3},   {106, 97, 1, 1},  {94, 109, 1, 0}, {87, 13, 2, 2},  {68, 105, 1, 3},
      {34, 30, 2, 0},  {32, 49, 2, 1},  {24, 116, 1, 3},  {53, 50, 2, 2},  {93, 78, 2, 1},  {108, 71, 2, 0},
      {108, 40, 2, 3}, {96, 106, 2, 2}, {35, 92, 3, 1},   {41, 78, 3, 0},  {74, 74, 3, 3},  {47, 53, 3, 2},
      {104, 109, 0, 0}, {93, 99, 0, 1}, {1, 113, 2, 2},   {68, 94, 0, 3}},
     {88, 110, 3},
     {24, 68, 0},
     {{11, 117, 3}, {72, 125, 0}}},
    // Zazired
    {{{18, 94, 0}, {26, 12, 0}, {106, 100, 2}, {22, 96, 2}, {39, 31, 2}, {99, 101, 1}, {60, 57, 3}},
     {{13, 34, 1}, {52, 34, 1}, {70, 105, 3}, {98, 67, 3}},
     {{12, 100, 0, 0}, {26, 89, 0, 1},  {53, 105, 0, 2},  {17, 59, 0, 3},  {35, 9, 0, 1},   {22, 20, 0, 0},
      {59, 14, 0, 2},  {50, 31, 0, 3},  {108, 108, 2, 0}, {108, 95, 2, 1}, {1, 102, 3, 3},  {72, 73, 2, 2},
      {12, 93, 2, 1},  {27, 105, 2, 0}, {50, 82, 2, 3},   {114, 103, 0, 2}, {36, 21, 2, 0}, {30, 36, 2, 1},
      {24, 62, 2, 3},  {6, 11, 2, 2},   {108, 102, 1, 0}, {91, 100, 1, 1}, {110, 70, 1, 2}, {81, 128, 1, 3},
      {69, 57, 3, 0},  {53, 64, 3, 1},  {34, 76, 3, 2},   {28, 40, 3, 3}},
     {115, 86, 3},
     {42, 16, 1},
     {{121, 6, 3}, {126, 37, 1}}},
    // Ruroro
    {{{38, 21, 1}, {103, 39, 1}, {29, 113, 1}, {99, 37, 0}, {50, 88, 0}, {85, 56, 3}, {9, 100, 2}},
     {{72, 26, 2}, {64, 76, 2}, {33, 57, 3}, {66, 87, 3}},
     {{44, 27, 1, 0},  {32, 14, 1, 1},  {37, 56, 1, 2},   {71, 16, 1, 3},  {95, 36, 1, 0},  {113, 40, 1, 1},
      {110, 76, 1, 2}, {68, 51, 1, 3},  {26, 123, 1, 1},  {35, 106, 1, 0}, {63, 106, 1, 3}, {49, 80, 1, 2},
      {98, 29, 0, 1},  {102, 47, 0, 0}, {58, 7, 0, 2},    {105, 6, 0, 3},  {50, 98, 0, 1},  {42, 82, 0, 0},
      {15, 90, 0, 2},  {68, 58, 0, 3},  {76, 52, 3, 0},   {94, 58, 3, 1},  {49, 39, 3, 2},  {83, 14, 3, 3},
      {4, 109, 2, 0},  {10, 91, 2, 1},  {31, 67, 2, 3},   {107, 103, 0, 2}},
     {42, 109, 3},
     {102, 66, 2},
     {{120, 115, 3}, {62, 123, 2}}},
};

// The column is the zone image index, so the order within a row must match the images of the map
// template.
constexpr int kMapZoneIds[kWarMapRealms][kWarMapZoneImages] = {
    {173, 171, 172, 174},
    {167, 170, 168, 169},
    {177, 178, 176, 175},
    {163, 0, 0, 0},  // 0: no zone
};

// Moves a tower that crowds its keep away from it, by half of each axis
// difference scaled by (1 - difference / 12).
void PushAway(WarMapTowerPoint& tower, const WarMapPoint& keep) {
    // Pixel positions on different zone images have nothing to do with each other, so their
    // distance would mean nothing.
    if (tower.image != keep.image) return;
    const int dx = keep.x - tower.x;
    const int dy = keep.y - tower.y;
    if (std::sqrt(static_cast<double>(dx * dx + dy * dy)) >= kWarMapTowerNearness) return;
    // A tower at (29, 30) by a keep at (37, 32) has differences 8 and 2. The shifts 1.33 and 0.83
    // are truncated to 1 and 0, which leaves it at (28, 30).
    tower.x -= static_cast<int>(dx * (1.0 - dx / static_cast<double>(kWarMapTowerNearness)) * 0.5);
    tower.y -= static_cast<int>(dy * (1.0 - dy / static_cast<double>(kWarMapTowerNearness)) * 0.5);
}

}  // namespace

RealmWarLayout LoadMapLayout(int mapRealm) {
    if (mapRealm < 0 || mapRealm >= kWarMapRealmsWithKeeps) return RealmWarLayout{};
    RealmWarLayout layout = kLayouts[mapRealm];
    // Tower t belongs to keep t / 4, so tower 5 is measured against keep 1.
    for (int t = 0; t < kWarMapTowers; ++t) PushAway(layout.towers[t], layout.keeps[t / 4]);
    return layout;
}

int ZoneImageIndex(int mapRealm, int zoneId) {
    // Refusing zone ids of 0 and below keeps the 0 fillers in the table from matching.
    if (mapRealm < 0 || mapRealm >= kWarMapRealms || zoneId <= 0) return -1;
    for (int image = 0; image < kWarMapZoneImages; ++image)
        if (kMapZoneIds[mapRealm][image] == zoneId) return image;
    return -1;
}
