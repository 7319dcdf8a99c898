/*
 * Builds the triangle index lists that the terrain meshes are made from. BuildGridTriangles makes
 * plain square grids, while BuildEdgePatchTriangles joins the fixed interior of a 9-wide patch
 * with four border strips, choosing for each side the full or the stitched strip by its mask bit.
 * The interior and the strips are static tables, built on first use and then only copied, so
 * repeated calls for different masks cost a few copies.
 */
#include "game/world/terrain/terrain_mesh_tables.h"

#include <algorithm>
#include <array>

namespace {

using Strip = std::vector<std::uint16_t>;

// Each edge of the ring between the border and the interior, at full
// resolution and stitched to half resolution (odd border vertices unused), in
// the order of the mask bits: the low-x edge (vertices 0, 9 .. 72), the high-x
// edge (8, 17 .. 80), the low-y edge (0 .. 8) and the high-y edge (72 .. 80).
// Each strip stitches the same border vertices whose heights the mesh fill
// averages for that bit.
struct EdgeStrips {
    Strip full;
    // Drops the odd border vertices by merging triangles: on the low-x edge 0, 9, 10 and 9, 18, 10
    // become 0, 18, 10. Each strip shrinks from 14 triangles to 10.
    Strip stitched;
};

const std::array<EdgeStrips, 4>& BorderStrips() {
    static const std::array<EdgeStrips, 4> strips = {{
        {{0, 9, 10, 9, 18, 10, 10, 18, 19, 19, 18, 28, 18, 27, 28, 27, 36, 28, 28, 36, 37,
          37, 36, 46, 36, 45, 46, 45, 54, 46, 46, 54, 55, 55, 54, 64, 54, 63, 64, 63, 72, 64},
         {0, 18, 10, 10, 18, 19, 19, 18, 28, 18, 36, 28, 28, 36, 37, 37, 36, 46, 36, 54, 46,
          46, 54, 55, 55, 54, 64, 54, 72, 64}},
        {{8, 16, 17, 17, 16, 26, 16, 25, 26, 26, 25, 34, 26, 34, 35, 34, 44, 35, 34, 43, 44,
          44, 43, 52, 44, 52, 53, 52, 62, 53, 52, 61, 62, 62, 61, 70, 62, 70, 71, 70, 80, 71},
         {8, 16, 26, 16, 25, 26, 26, 25, 34, 26, 34, 44, 34, 43, 44, 44, 43, 52, 44, 52, 62,
          52, 61, 62, 62, 61, 70, 62, 70, 80}},
        {{0, 10, 1, 1, 10, 2, 2, 10, 11, 2, 11, 12, 2, 12, 3, 3, 12, 4, 4, 12, 13,
          4, 13, 14, 4, 14, 5, 5, 14, 6, 6, 14, 15, 6, 15, 16, 6, 16, 7, 7, 16, 8},
         {0, 10, 2, 2, 10, 11, 2, 11, 12, 2, 12, 4, 4, 12, 13, 4, 13, 14, 4, 14, 6,
          6, 14, 15, 6, 15, 16, 6, 16, 8}},
        {{72, 73, 64, 73, 74, 64, 64, 74, 65, 65, 74, 66, 74, 75, 66, 75, 76, 66, 66, 76, 67,
          67, 76, 68, 76, 77, 68, 77, 78, 68, 68, 78, 69, 69, 78, 70, 78, 79, 70, 79, 80, 70},
         {72, 74, 64, 64, 74, 65, 65, 74, 66, 74, 76, 66, 66, 76, 67, 67, 76, 68, 76, 78, 68,
          68, 78, 69, 69, 78, 70, 78, 80, 70}},
    }};
    return strips;
}

}  // namespace

std::vector<std::uint16_t> BuildGridTriangles(int width) {
    std::vector<std::uint16_t> list;
    list.reserve(static_cast<std::size_t>((width - 1) * (width - 1) * 6));
    for (int b = 0; b < width - 1; ++b) {
        for (int a = 0; a < width - 1; ++a) {
            const int v = TerrainVertex(width, a, b);
            // For width 9 the square at (0, 0) gives 0, 9, 1 and 1, 9, 10, two triangles sharing
            // the diagonal 1 to 9.
            for (int index : {v, v + width, v + 1, v + 1, v + width, v + width + 1}) {
                list.push_back(static_cast<std::uint16_t>(index));
            }
        }
    }
    return list;
}

const std::vector<std::uint16_t>& EdgeInteriorTriangles() {
    static const std::vector<std::uint16_t> interior = [] {
        std::vector<std::uint16_t> list;
        // Starting at 1 and stopping before 7 keeps every triangle off the border vertices, so the
        // interior fits any mask.
        for (int b = 1; b < 7; ++b) {
            for (int a = 1; a < 7; ++a) {
                const int v = TerrainVertex(kPatchMeshWidth, a, b);
                for (int index : {v, v + 9, v + 1, v + 1, v + 9, v + 10}) {
                    list.push_back(static_cast<std::uint16_t>(index));
                }
            }
        }
        return list;
    }();
    return interior;
}

int BuildEdgePatchTriangles(std::uint16_t* list, int mask) {
    const std::vector<std::uint16_t>& interior = EdgeInteriorTriangles();
    std::uint16_t* at = std::copy(interior.begin(), interior.end(), list);
    // Must stay in the order of BorderStrips, since the same index picks both the bit and the
    // strip.
    const int bits[4] = {kStitchLowX, kStitchHighX, kStitchLowY, kStitchHighY};
    for (int edge = 0; edge < 4; ++edge) {
        const Strip& strip = (mask & bits[edge]) != 0 ? BorderStrips()[edge].stitched : BorderStrips()[edge].full;
        at = std::copy(strip.begin(), strip.end(), at);
    }
    // Mask 0 gives 72 + 4 x 14 = 128 triangles; each stitched side takes away 4.
    return static_cast<int>(at - list) / 3;
}
