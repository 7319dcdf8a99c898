#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GrassSet;

// The counting pass of a grass cell: per map sample of the cell's 4 × 4
// squares how many blades grow and of which types, and the vertices and
// triangles they need. Blades past 32000 per cell, or past 65535 vertices
// or triangles, are not planned: every geometry of the cell keeps 16-bit
// indices.

inline constexpr uint32_t kGrassMostBlades = 32000;
inline constexpr uint32_t kGrassMostVertices = 65535;

// A null map reads as zeros.
struct GrassMaps {
    const uint8_t* pucGrass = nullptr;    // type-list number per sample, [x][y]
    const uint8_t* pucDensity = nullptr;  // density byte per sample
    int iResolution = 0;                  // 512: 2 × 2 samples per 256-unit square
    size_t uiSamples = 0;                 // bytes in each map
};

struct GrassSample {
    int iSquareX = 0;  // N
    int iSquareY = 0;  // O
    int iSubX = 0;     // i
    int iSubY = 0;     // j
    size_t uiMapIndex = 0;
    uint32_t uiFirstBlade = 0;
    uint32_t uiBlades = 0;
};

struct GrassCellPlan {
    std::vector<GrassSample> kSamples;
    std::vector<int> kTypes;  // one per planned blade, in order
    uint32_t uiVertices = 0;
    uint32_t uiTriangles = 0;
};

// Vertices and triangles of one blade of the shape (a mesh shape takes its
// mesh's counts; an empty mesh slot or an unknown shape nothing).
void GrassShapeCounts(int iShape, uint32_t& uiVertices, uint32_t& uiTriangles);

// The type of one blade for a map value: a weighted draw (CrtRand) among the
// value's listed types, 1 when their weights add up to 0.
int PickGrassType(const GrassSet& kSet, int iMapValue);

// Squares (sx … sx + 3) × (sy … sy + 3), those outside 0 … 255 skipped;
// blades per sample = density × scale / 256.
GrassCellPlan PlanGrassCell(const GrassMaps& kMaps, const GrassSet& kSet, int iSquareX, int iSquareY,
                            int iDensityScale);
