#pragma once

// Simple meshes for scene texts: the vertex arrays of a triangle list made by
// a generator or read from an OBJ file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

struct MeshArrays {
    std::vector<NiVec3> m_kPositions;
    std::vector<NiVec3> m_kNormals;   // empty or one per position
    std::vector<NiRGBA> m_kColors;    // empty or one per position
    std::vector<NiPoint2> m_kUVs;     // empty or one per position
    std::vector<uint16_t> m_kTriangles;  // three indices per triangle
};

// A box centred on the origin with the given full sizes: four vertices per
// face with the face's normal and a 0-1 texture square.
MeshArrays MakeBox(float fSizeX, float fSizeY, float fSizeZ);

// A grid of columns by rows quads in the XY plane, centred on the origin,
// facing +Z, its texture coordinates running 0 to 1.
MeshArrays MakePlane(float fSizeX, float fSizeY, uint32_t uiColumns, uint32_t uiRows);

// A closed cylinder along +Z from z = 0 to the height: a side of the given
// segments and a cap at each end.
MeshArrays MakeCylinder(float fRadius, float fHeight, uint32_t uiSegments);

// A height-map patch: columns by rows samples spacing apart in X and Y, the
// first sample at the origin, heights row by row; normals from the slopes.
MeshArrays MakeHeightPatch(uint32_t uiColumns, uint32_t uiRows, float fSpacing, const std::vector<float>& kHeights);

// A mesh from the text of an OBJ file (v, vt, vn and f lines; polygons are
// fanned into triangles). Throws SceneTextError with the OBJ's line number
// on a bad line or an index outside the lists.
MeshArrays ReadObjMesh(const std::string& kText);

// The largest vertex count a mesh may hold (16-bit indices).
inline constexpr uint32_t kMaxMeshVertices = 65535;
