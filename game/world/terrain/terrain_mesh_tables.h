#pragma once

#include <cstdint>
#include <vector>

// Triangle tables of the terrain meshes. Vertex (a, b) of an n-wide mesh, a
// along x and b along y, is vertex n x b + a (rows along x, one after the
// other along y). With that order every triangle of the tables winds
// counter-clockwise seen from above (scene -z), the side the renderer draws
// and the ground picker hits. Every grid square is split by its diagonal from
// (a + 1, b) to (a, b + 1), as the height interpolation is.

// Neighbour-mask bits of an edge patch: the patch beyond that edge is drawn
// at half resolution, so the edge is stitched.
enum EdgeStitch : int {
    kStitchLowX = 1,
    kStitchHighX = 2,
    kStitchLowY = 4,
    kStitchHighY = 8,
};

inline constexpr int kZoneMeshWidth = 17;
inline constexpr int kPatchMeshWidth = 9;
inline constexpr int kHalfPatchWidth = 5;
inline constexpr int kEdgeInteriorTriangles = 72;
inline constexpr int kEdgePatchMaxIndices = 384;

inline constexpr int TerrainVertex(int width, int a, int b) { return width * b + a; }

// The two triangles of every square of an n-wide grid.
std::vector<std::uint16_t> BuildGridTriangles(int width);
// The 6 x 6 interior squares of a 9-wide edge patch (216 indices).
const std::vector<std::uint16_t>& EdgeInteriorTriangles();
// Writes the interior and the four border strips for the mask into list
// (room for kEdgePatchMaxIndices); returns the triangle count, 92 to 128.
int BuildEdgePatchTriangles(std::uint16_t* list, int mask);
