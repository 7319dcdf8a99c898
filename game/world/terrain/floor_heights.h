#pragma once

// Terrain, water and floor heights under world points (no world origin
// subtracted, heights growing upwards) for the movement code, the object
// update and the world update.

// A swimming body floats this far below the water surface.
inline constexpr float kSwimDepth = 40.0f;
// Stands for no height limit.
inline constexpr float kNoHeightLimit = 50000.0f;

// Interpolated terrain height over the 256-unit grid, triangle split along
// the diagonal.
float GetTerrainHeight(float x, float y);
// The same over any grid of samples.
using HeightSampler = float (*)(int gx, int gy);
float InterpolateTerrainHeight(float x, float y, HeightSampler sample);
// Water-surface height (level within a sample); 0 without water outdoors,
// the dungeon's liquid in a dungeon.
float GetWaterHeight(float x, float y, float z);
float GetWaterHeightAndLava(float x, float y, float z, bool* lava);
float GetWaterHeightAtPlayer();
// Water kind under the point; 0 unless the current zone is outdoor terrain.
int GetWaterKind(float x, float y);
// True outside every loaded zone or in a border-ring cell.
bool IsCellBlocked(float x, float y);
bool IsOnWaterSurface(float x, float y, float z);
bool IsNearTerrain(float x, float y, float z);
float GetSwimCeiling(int object);
float GetObjectFloorHeight(int object);
float GetPlayerFloorHeight();
float GetPlayerFloorAt(float x, float y);
float GetFloorHeight(float x, float y, float z, bool lowered);
