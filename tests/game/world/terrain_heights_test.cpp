/*
 * Checks terrain heights, shadows, normals, slopes and texture coordinates against the cells a
 * TerrainRegion stores. Samples lie 256 units apart, 32 to a cell side, which makes a cell 8192
 * units wide. Stored heights are positive while the terrain queries return scene z, so expected
 * values are negated. The cells, the world origin and the world kind are shared state: a region
 * replaces the cells when built and clears them when destroyed, so it must live as long as the
 * queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/world/terrain/object_floor.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_world.h"
#include "terrain_fixture.h"
#include "tests/support/python_runner.h"

namespace {

// The height formula, evaluated by numpy over a whole batch of points: each
// row is x, y and the four corner samples.
const char kHeightReference[] = R"(
import sys, numpy as np
rows = np.loadtxt(sys.argv[1], ndmin=2).astype(np.float32)
x, y, h00, h10, h01, h11 = (rows[:, i] for i in range(6))
gx = np.trunc(np.trunc(x) / 256).astype(np.float32)
gy = np.trunc(np.trunc(y) / 256).astype(np.float32)
fx = (x / np.float32(256) - gx).astype(np.float32)
fy = (y / np.float32(256) - gy).astype(np.float32)
low = h00 + fy * (h01 - h00) + fx * (h10 - h00)
high = h11 + (1 - fy) * (h10 - h11) + (1 - fx) * (h01 - h11)
for h in np.where(fx + fy < 1, low, high):
    print(h)
)";

TEST(TerrainHeights, MatchTheHeightFormulaEvaluatedByNumpy) {
    TerrainRegion region(10, 20);
    std::vector<std::vector<double>> rows;
    std::uint32_t state = 7;
    const auto next = [&] {
        // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a
        // float holds exactly.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<float> ours;
    for (int i = 0; i < 400; ++i) {
        // 8 * 8191 = 65528 keeps the point inside the zone's 65536 units. In the last grid step
        // the far corners lie beyond the zone, where Stored gives 0.
        const float x = 10 * 8192 + next() * 8 * 8191;
        const float y = 20 * 8192 + next() * 8 * 8191;
        const int gx = static_cast<int>(x) / 256;
        const int gy = static_cast<int>(y) / 256;
        // The corner order must match the script's unpacking: h00, h10, h01, h11, with the first
        // digit for x.
        rows.push_back({x, y, -static_cast<double>(TerrainRegion::Stored(gx, gy)),
                        -static_cast<double>(TerrainRegion::Stored(gx + 1, gy)),
                        -static_cast<double>(TerrainRegion::Stored(gx, gy + 1)),
                        -static_cast<double>(TerrainRegion::Stored(gx + 1, gy + 1))});
        ours.push_back(WldGetTerrainHeight(x, y));
    }
    const auto reference = RunPythonReference(kHeightReference, rows);
    // The loop below indexes both lists together, so a short reply from the script must stop the
    // test here.
    ASSERT_EQ(reference.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(ours[i], reference[i][0], 0.02) << "at " << rows[i][0] << ", " << rows[i][1];
    }
}

TEST(TerrainHeights, GridPointsAndTheDiagonalUseTheSamples) {
    TerrainRegion region(0, 0);
    const int gx = 40;
    const int gy = 41;
    EXPECT_EQ(WldGetTerrainHeight(gx * 256.0f, gy * 256.0f), -TerrainRegion::Stored(gx, gy));
    // On the diagonal both triangles agree: the mean of the two corners.
    const float onDiagonal = WldGetTerrainHeight(gx * 256.0f + 128.0f, gy * 256.0f + 128.0f);
    // Here fx + fy is exactly 1, so the formula takes its second branch: h11 + (h10 - h11) / 2 +
    // (h01 - h11) / 2, in which h11 cancels out.
    EXPECT_FLOAT_EQ(onDiagonal, -(TerrainRegion::Stored(gx + 1, gy) + TerrainRegion::Stored(gx, gy + 1)) / 2.0f);
}

TEST(TerrainHeights, ScenePositionsAreRelativeToTheWorldOrigin) {
    TerrainRegion region(3, 3);
    const float world = WldGetTerrainHeight(3 * 8192 + 1000.0f, 3 * 8192 + 2000.0f);
    // With the origin on the zone's corner, the scene point (1000, 2000) is the world point read
    // above. These whole numbers are exact in floats, so the heights can be compared for equality.
    CurrentWorldOrigin() = {3 * 8192.0f, 3 * 8192.0f};
    EXPECT_EQ(WldGetTerrainHeight(1000.0f, 2000.0f), world);
}

// Outside a city the world's floor is the terrain (or the water above it);
// a city without a floor under the point has none.
TEST(TerrainHeights, TheWorldFloorIsTheTerrainOrTheCitysFloor) {
    TerrainRegion region(0, 0);
    const float x = 40 * 256.0f + 77.0f;
    const float y = 41 * 256.0f + 13.0f;
    WorldKind() = kTerrainWorld;
    // The floor is a positive height, the terrain query a scene z, hence the sign. 9000 lies above
    // the region's highest possible sample, 4000.
    EXPECT_EQ(GetWorldFloorHeight(x, y, 9000.0f), -WldGetTerrainHeight(x, y));
    WorldKind() = kCityWorld;
    EXPECT_EQ(GetWorldFloorHeight(x, y, 9000.0f), 0.0f);
    WorldKind() = kNoWorld;
}

TEST(TerrainHeights, PlacesWithoutTerrainReadZero) {
    TerrainRegion region(0, 0);
    EXPECT_EQ(WldGetTerrainHeightSample(-1, 5), 0.0f);
    EXPECT_EQ(WldGetTerrainHeightSample(4096, 5), 0.0f);
    EXPECT_EQ(WldGetTerrainHeightSample(8 * 32, 5), 0.0f);  // the cell beyond the zone
    // Neither value can be converted to an int, so such coordinates have to be caught before a
    // grid index is made from them.
    EXPECT_EQ(WldGetTerrainHeight(-1.0e30f, NAN), 0.0f);
    EXPECT_EQ(WldGetTerrainShadowSample(9 * 32, 0), 0.0f);
    // The fixture's shadow pattern at (1, 2) is 1 * 7 + 2 * 3 = 13, scaled from a byte to the
    // range 0 to 1.
    EXPECT_FLOAT_EQ(WldGetTerrainShadowSample(1, 2), (7 + 6) / 255.0f);
}

TEST(TerrainHeights, FlatGroundNormalsPointUpTheSceneAxis) {
    TerrainRegion region(0, 0);
    for (int cx = 0; cx < 8; ++cx) {
        for (int cy = 0; cy < 8; ++cy) {
            SetZoneCell(cx, cy, 0, ZoneCell{});
        }
    }
    const NiVec3 lower = WldGetTerrainNormal(1000.0f, 1000.0f);
    const NiVec3 upper = WldGetTerrainNormal(1000.0f + 200.0f, 1000.0f + 200.0f);
    // The triangle normal is not unit length: two 256-unit edges at right angles give 256 * 256 =
    // 65536. The vertex normal below does have length 1.
    EXPECT_EQ(lower, NiVec3(0.0f, 0.0f, -65536.0f));
    EXPECT_EQ(upper, NiVec3(0.0f, 0.0f, -65536.0f));
    EXPECT_EQ(WldGetTerrainVertexNormal(10, 10), NiVec3(0.0f, 0.0f, -1.0f));
}

TEST(TerrainHeights, TiltedPlaneNormalsAndSlopesMatchThePlane) {
    TerrainRegion region(0, 0);
    // Stored height = gx * 64: rises along +x with slope 1/4.
    for (int cx = 0; cx < 8; ++cx) {
        for (int cy = 0; cy < 8; ++cy) {
            ZoneCell cell;
            for (int x = 0; x < 32; ++x) {
                for (int y = 0; y < 32; ++y) {
                    // The highest sample is 255 * 64 = 16320, which fits in 16 bits. One step adds
                    // 64 over 256 units, the slope of 1/4.
                    cell.heights[x][y] = static_cast<std::uint16_t>((cx * 32 + x) * 64);
                }
            }
            SetZoneCell(cx, cy, 0, cell);
        }
    }
    NiVec3 normal = WldGetTerrainNormal(5000.0f, 7000.0f);
    normal.Unitize();
    // The plane's normal is (-1/4, 0, -1) divided by its length, the root of 1 + 1/16. That makes
    // k about 0.970 and x about -0.2425.
    const float k = 1.0f / std::sqrt(1.0f + 0.0625f);
    EXPECT_NEAR(normal.x, -0.25f * k, 1e-5f);
    EXPECT_NEAR(normal.y, 0.0f, 1e-5f);
    EXPECT_NEAR(normal.z, -k, 1e-5f);
    const NiVec3 vertex = WldGetTerrainVertexNormal(50, 50);
    EXPECT_NEAR(vertex.x, normal.x, 1e-5f);
    EXPECT_NEAR(vertex.z, normal.z, 1e-5f);
    // Facing +x (heading 1024) the ground rises; facing -x it falls.
    const struct {
        // A full turn is 4096, so 0 and 2048 run along y, where the plane is level. The 24 percent
        // matches the unit normal's 0.2425 cut to a whole number, not the plane's rise of 25.
        float heading;
        int percent;
    } cases[] = {{1024.0f, 24}, {3072.0f, -24}, {0.0f, 0}, {2048.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(WldGetGroundSlope(5000.0f, 7000.0f, c.heading, nullptr, nullptr, nullptr), c.percent)
            << "heading " << c.heading;
    }
}

TEST(TerrainHeights, ZoneTextureCoordinatesCountFromTheZoneOrigin) {
    TerrainRegion region(2, 0);
    // The zone starts at cell 2, so its U begins at sample 64. It is 8 * 32 = 256 samples wide,
    // and 128 samples further on is one half.
    EXPECT_FLOAT_EQ(ZoneTextureU(0, 2 * 32), 0.0f);
    EXPECT_FLOAT_EQ(ZoneTextureU(0, 2 * 32 + 128), 0.5f);
    EXPECT_FLOAT_EQ(ZoneTextureV(0, 256), 1.0f);
}

}  // namespace
