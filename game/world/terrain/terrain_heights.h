#pragma once

#include "engine/core/math/ni_vec3.h"

// The terrain surface: height samples 256 world units apart, read from the
// cells of the loaded region, and the heights and normals between them.
// Scene heights are the negated stored heights (scene +z points down), so a
// flat ground's normal is (0, 0, -65536).

inline constexpr int kSampleSpacing = 256;
inline constexpr int kWorldSamples = 4096;

// Truncates toward zero; values that do not fit an int (or are not numbers)
// land far outside the world.
int TruncateCoordinate(float value);

// -(stored height) at a grid point; 0 outside the world or where no cell is.
float WldGetTerrainHeightSample(int gx, int gy);
// The shadow byte / 255 at a grid point; 0 where no cell is.
float WldGetTerrainShadowSample(int gx, int gy);
// The sample's position within its zone in units of 65536 world units.
float ZoneTextureU(int zoneSlot, int gx);
float ZoneTextureV(int zoneSlot, int gy);

// The interpolated scene height under a scene position.
float WldGetTerrainHeight(float x, float y);
// The face normal (not normalised) of the triangle under a scene position.
NiVec3 WldGetTerrainNormal(float x, float y);
// The smoothed unit normal at a grid point (zero when degenerate).
NiVec3 WldGetTerrainVertexNormal(int gx, int gy);
// The ground normal under a point; the dungeon's floor normal in a dungeon
// with mode 2, else the terrain normal.
NiVec3 WldGetGroundNormal(float x, float y, float z, int mode);
// The slope along a heading (0..4095) at a world position, in percent;
// positive when the ground rises. ux, uy, uz receive the unit up normal.
int WldGetGroundSlope(float x, float y, float heading, float* ux, float* uy, float* uz);
