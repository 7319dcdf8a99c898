#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

struct GrassType;

// The vertex arrays of one grass geometry of a cell, relative to the cell's
// centre in x and y, with scene heights.
struct GrassArrays {
    std::vector<NiVec3> kPositions;
    std::vector<NiPoint2> kTexCoords;
    std::vector<NiRGBA> kColours;
    std::vector<uint16_t> kTriangles;
    void Reserve(uint32_t uiVertices, uint32_t uiTriangles);
};

// Where a blade stands: its point relative to the cell centre and the scene
// point of the cell centre, to ask the ground heights.
struct GrassBladeSpot {
    float fX = 0.0f;
    float fY = 0.0f;
    float fCentreX = 0.0f;  // scene
    float fCentreY = 0.0f;
};

// Appends one blade of the type: sizes, turn and vertices drawn with
// CrtRand as the shapes lay them out, every vertex in the blade's colour;
// texture coordinates are texels divided by the texture size.
void AddGrassBlade(GrassArrays& kOut, const GrassType& kType, const GrassBladeSpot& kSpot, float fHeight,
                   float fWidth, float fDepth, const NiRGBA& kColour, float fTextureWidth, float fTextureHeight);

// Unit terrain normal n at a scene point; the matrix with the columns
// q × (−n), q and −n, q = unit(e_x − n.x × n).
NiMat3x3 GroundAlignMatrix(float fX, float fY);
// Blades on steep ground are left out: always where n.z ≥ −0.35, never
// where n.z < −0.55, between them when CrtRand % 100 < trunc((n.z + 0.55) ×
// 500).
bool SkipOnSlope(float fX, float fY);
