#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/world/terrain/terrain_mesh_tables.h"

namespace {

TEST(TerrainMeshTables, GridTablesSplitEverySquareAlongTheSameDiagonal) {
    for (int width : {kHalfPatchWidth, kPatchMeshWidth, kZoneMeshWidth}) {
        const std::vector<std::uint16_t> list = BuildGridTriangles(width);
        ASSERT_EQ(list.size(), static_cast<std::size_t>((width - 1) * (width - 1) * 6));
        // The first square: (0,0) (0,1) (1,0) and (1,0) (0,1) (1,1).
        const std::vector<std::uint16_t> first(list.begin(), list.begin() + 6);
        const auto n = static_cast<std::uint16_t>(width);
        EXPECT_EQ(first, (std::vector<std::uint16_t>{0, n, 1, 1, n, static_cast<std::uint16_t>(n + 1)}));
        EXPECT_EQ(TerrainVertex(width, 1, 0), 1);
        EXPECT_EQ(TerrainVertex(width, 0, 1), width);
    }
    EXPECT_EQ(BuildGridTriangles(kHalfPatchWidth).size() / 3, 32u);
    EXPECT_EQ(BuildGridTriangles(kZoneMeshWidth).size() / 3, 512u);
}

TEST(TerrainMeshTables, EdgePatchTriangleCountsFollowTheMask) {
    struct Case {
        int mask;
        int triangles;
    } cases[] = {{0, 128}, {kStitchLowX, 124}, {kStitchLowX + kStitchLowY, 120}, {15, 112}, {kStitchHighY, 124}};
    for (const Case& c : cases) {
        std::uint16_t list[kEdgePatchMaxIndices] = {};
        EXPECT_EQ(BuildEdgePatchTriangles(list, c.mask), c.triangles) << "mask " << c.mask;
    }
}

TEST(TerrainMeshTables, AStitchedEdgeUsesNoneOfTheOddVerticesItAverages) {
    // The border vertices each mask bit averages in the mesh fill.
    const auto odd = [](int bit) {
        std::set<int> vertices;
        for (int k = 1; k < 8; k += 2) {
            const int a = bit == kStitchLowX ? 0 : bit == kStitchHighX ? 8 : k;
            const int b = bit == kStitchLowY ? 0 : bit == kStitchHighY ? 8 : k;
            vertices.insert(TerrainVertex(kPatchMeshWidth, a, b));
        }
        return vertices;
    };
    for (int bit : {kStitchLowX, kStitchHighX, kStitchLowY, kStitchHighY}) {
        std::uint16_t list[kEdgePatchMaxIndices] = {};
        const int triangles = BuildEdgePatchTriangles(list, bit);
        const std::set<int> skipped = odd(bit);
        for (int i = 0; i < triangles * 3; ++i) {
            EXPECT_EQ(skipped.count(list[i]), 0u) << "bit " << bit << " uses vertex " << list[i];
        }
        // Every other vertex of the 9 x 9 mesh is used.
        std::set<int> used(list, list + triangles * 3);
        EXPECT_EQ(used.size(), 81u - 4u) << "bit " << bit;
    }
}

// Seen from above (scene -z, the scene's up) every terrain triangle must wind
// counter-clockwise: the renderer culls clockwise triangles and the ground
// picker hits front faces only. In scene x and y that is a negative signed
// area, since looking down the +z axis mirrors the xy plane.
TEST(TerrainMeshTables, EveryTriangleFacesUpwards) {
    const auto facesUp = [](const std::uint16_t* list, int triangles, int width) {
        for (int t = 0; t < triangles; ++t) {
            int x[3];
            int y[3];
            for (int k = 0; k < 3; ++k) {
                x[k] = list[3 * t + k] % width;
                y[k] = list[3 * t + k] / width;
            }
            const int area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
            if (area >= 0) {
                return ::testing::AssertionFailure() << "triangle " << t << " of width " << width;
            }
        }
        return ::testing::AssertionSuccess();
    };
    for (int width : {kHalfPatchWidth, kPatchMeshWidth, kZoneMeshWidth}) {
        const std::vector<std::uint16_t> list = BuildGridTriangles(width);
        EXPECT_TRUE(facesUp(list.data(), static_cast<int>(list.size() / 3), width));
    }
    for (int mask = 0; mask < 16; ++mask) {
        std::uint16_t list[kEdgePatchMaxIndices] = {};
        EXPECT_TRUE(facesUp(list, BuildEdgePatchTriangles(list, mask), kPatchMeshWidth)) << "mask " << mask;
    }
}

}  // namespace
