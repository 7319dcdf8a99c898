#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/world/terrain/terrain_mesh_tables.h"

namespace {

TEST(TerrainMeshTables, GridTablesSplitEverySquareAlongTheSameDiagonal) {
    for (int width : {kHalfPatchWidth, kPatchMeshWidth, kZoneMeshWidth}) {
        const std::vector<std::uint16_t> list = BuildGridTriangles(width);
        ASSERT_EQ(list.size(), static_cast<std::size_t>((width - 1) * (width - 1) * 6));
        // The first square: (0,0) (1,0) (0,1) and (0,1) (1,0) (1,1).
        const std::vector<std::uint16_t> first(list.begin(), list.begin() + 6);
        const auto n = static_cast<std::uint16_t>(width);
        EXPECT_EQ(first, (std::vector<std::uint16_t>{0, n, 1, 1, n, static_cast<std::uint16_t>(n + 1)}));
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
            vertices.insert(bit == kStitchLowX ? k : bit == kStitchHighX ? 72 + k : bit == kStitchLowY ? 9 * k : 9 * k + 8);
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

}  // namespace
