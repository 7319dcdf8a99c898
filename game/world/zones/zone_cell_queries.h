#pragma once

// Queries of the zone cells of the loaded region by the 256-unit height
// grid (sample (gx, gy) lies at world (256 gx, 256 gy)).

// Terrain height of a sample; 0 outside the grid or without a cell.
float WldGetCellHeight(int gx, int gy);
// Water height of a sample and its lava flag (not written outside or
// without a cell, where the result is 0).
float WldGetCellWater(int gx, int gy, bool* lava);
// Water kind of a sample: 0 river, 1 lake, 2 ocean, 3 and 5 the marsh and
// deep kinds, 4 lava; 0 outside.
int WldGetCellWaterKind(int gx, int gy);
// The zone at a world point, or -1; a border-ring cell sets *border to 1
// (it is not written otherwise).
int WldGetZoneAtPointEx(float x, float y, int* border);
// The zone type of the current zone (slot 0): 0 outdoor terrain, 1 city,
// 2 dungeon, 3 sky city.
int WldGetCurrentZoneType();
// The dungeon world's water height at a point; -1 without a dungeon world.
float WldDungeonGetWaterHeight(float x, float y, float z);
