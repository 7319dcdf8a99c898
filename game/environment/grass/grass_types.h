#pragma once

#include <cstdint>

#include "game/world/zones/zone_features.h"

// The fields of a grass type record of the zone's grass table, in the
// order of its nine whole-number columns.

enum GrassShapeKind : int {
    kGrassCrossedQuads = 0,
    kGrassOpenFan = 1,
    kGrassTuft = 2,
    kGrassBentBlade = 3,
    kGrassDroopingBlade = 4,
    kGrassFirstMeshShape = 10,
    kGrassLastMeshShape = 29,
};

inline int GrassWeight(const GrassType& kType) { return kType.values[0]; }
inline int GrassShape(const GrassType& kType) { return kType.values[1]; }
inline int GrassDepthBase(const GrassType& kType) { return kType.values[2]; }
inline int GrassDepthRandom(const GrassType& kType) { return kType.values[3]; }
inline int GrassWidthBase(const GrassType& kType) { return kType.values[4]; }
inline int GrassWidthRandom(const GrassType& kType) { return kType.values[5]; }
inline int GrassHeightBase(const GrassType& kType) { return kType.values[6]; }
inline int GrassHeightRandom(const GrassType& kType) { return kType.values[7]; }
inline int GrassScaleRandom(const GrassType& kType) { return kType.values[8]; }
// Texture rectangle in texels: left and right columns, tip and base rows.
inline float GrassLeft(const GrassType& kType) { return kType.floats[0]; }
inline float GrassRight(const GrassType& kType) { return kType.floats[1]; }
inline float GrassTip(const GrassType& kType) { return kType.floats[2]; }
inline float GrassBase(const GrassType& kType) { return kType.floats[3]; }
