/*
 * Checks how PlanGrassCell turns a grass map and a density map into the blades of one cell, and
 * how PickGrassType chooses among the types of a group. Blade counts are held against a numpy
 * script that sees the density map alone; the other plans are held against exact limits or against
 * a second plan. OneTypeSet and Map build the input, so vertex totals follow from one known shape.
 * Type draws depend on the CRT random state, so tests that compare or count draws call CrtSrand
 * first.
 */
#include "game/environment/grass/grass_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/environment/grass/grass_types.h"
#include "game/world/zones/zone_features.h"
#include "platform/runtime/crt_rand.h"
#include "tests/support/python_runner.h"

namespace {

// Blades per sample of a cell's 4 × 4 squares, from the density map alone.
const char* const kDensityReference = R"PY(
import sys
import numpy as np
rows = [list(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
resolution, sx, sy, scale = (int(v) for v in rows[0])
density = np.array(rows[1], dtype=np.int64).reshape(resolution, resolution)
sub = 2 if resolution == 512 else 1
squares = density if sub == 1 else density.reshape(256, 2, 256, 2).transpose(0, 2, 1, 3)
out = []
for n in range(sx, sx + 4):
    for o in range(sy, sy + 4):
        if not (0 <= n < 256 and 0 <= o < 256):
            continue
        block = np.atleast_2d(squares[n, o]) if sub == 2 else np.array([[squares[n, o]]])
        out.extend((block * scale // 256).flatten().tolist())
print(' '.join(str(v) for v in out))
)PY";

// Group 3 lists type 7 alone, so a grass map filled with 3 gives that type whatever the random
// state is. iShape is the second value and decides how many vertices and triangles a blade costs.
GrassSet OneTypeSet(int iShape)
{
    GrassSet kSet;
    kSet.groups[3] = {7};
    kSet.types[7].values = {5, int16_t(iShape), 0, 0, 10, 0, 40, 0, 0};
    return kSet;
}

// A linear congruential generator in unsigned arithmetic, which wraps modulo 2^32, so a seed gives
// the same map on each run.
std::vector<uint8_t> Map(int iResolution, uint32_t uiSeed)
{
    std::vector<uint8_t> kMap(size_t(iResolution) * size_t(iResolution));
    uint32_t uiState = uiSeed;
    for (uint8_t& ucValue : kMap) {
        uiState = uiState * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat quickly: the
        // lowest eight would cycle after 256 values, within a single row.
        ucValue = uint8_t(uiState >> 24);
    }
    return kMap;
}

TEST(GrassPlanTest, BladesPerSampleFollowTheDensityMap)
{
    const GrassSet kSet = OneTypeSet(kGrassCrossedQuads);
    // The last two cells hang over the map's edge, where squares outside give no samples. {512,
    // -2, 254} keeps squares 0..1 by 254..255, which is 4 squares of 2 × 2 samples, so 16; {256,
    // 253, -1} keeps 3 × 3 squares of one sample, so 9.
    const struct {
        int iResolution;
        int iSquareX;
        int iSquareY;
        int iScale;
    } akCases[] = {{512, 10, 20, 32}, {256, 100, 3, 40}, {512, -2, 254, 32}, {256, 253, -1, 7}};
    for (const auto& kCase : akCases) {
        const std::vector<uint8_t> kDensity = Map(kCase.iResolution, uint32_t(kCase.iSquareX + 1000));
        const std::vector<uint8_t> kGrass(kDensity.size(), 3);
        const GrassMaps kMaps{kGrass.data(), kDensity.data(), kCase.iResolution, kDensity.size()};
        const GrassCellPlan kPlan = PlanGrassCell(kMaps, kSet, kCase.iSquareX, kCase.iSquareY, kCase.iScale);

        // The script reads this as its first line and the density map as its second, so the order
        // must match its unpacking.
        std::vector<double> kHeader = {double(kCase.iResolution), double(kCase.iSquareX), double(kCase.iSquareY),
                                       double(kCase.iScale)};
        const auto kExpected =
            RunPythonReference(kDensityReference, {kHeader, std::vector<double>(kDensity.begin(), kDensity.end())});
        if (kExpected.empty())
            GTEST_SKIP() << "numpy not available";
        ASSERT_EQ(kExpected.size(), 1u);
        std::vector<double> kBlades;
        // Running sum of the blades so far: samples of 3, 0 and 2 blades must start at 0, 3 and 3.
        uint32_t uiTotal = 0;
        for (const GrassSample& kSample : kPlan.kSamples) {
            kBlades.push_back(kSample.uiBlades);
            EXPECT_EQ(kSample.uiFirstBlade, uiTotal);
            uiTotal += kSample.uiBlades;
        }
        EXPECT_EQ(kBlades, kExpected[0]) << kCase.iResolution << " " << kCase.iSquareX;
        EXPECT_EQ(kPlan.kTypes.size(), uiTotal);
        // A crossed quad blade has 8 vertices and 4 triangles. The totals hold because no case
        // reaches the vertex limit: at most 64 samples of 255 × 32 / 256 = 31 blades, 15872
        // vertices.
        EXPECT_EQ(kPlan.uiVertices, 8 * uiTotal);
        EXPECT_EQ(kPlan.uiTriangles, 4 * uiTotal);
    }
}

TEST(GrassPlanTest, ACellStopsGrowingWhereIndicesWouldPassSixteenBits)
{
    // 16 squares × 4 samples × 1992 blades: far past every limit.
    const GrassSet kSet = OneTypeSet(kGrassCrossedQuads);
    const std::vector<uint8_t> kDensity(512 * 512, 255);
    const std::vector<uint8_t> kGrass(kDensity.size(), 3);
    const GrassMaps kMaps{kGrass.data(), kDensity.data(), 512, kDensity.size()};
    // The 8192nd blade would bring the total to 65536 vertices, one more than 65535, so it is left
    // out.
    const GrassCellPlan kPlan = PlanGrassCell(kMaps, kSet, 50, 50, 2000);
    EXPECT_EQ(kPlan.uiVertices, 65528u);  // 8191 blades
    EXPECT_EQ(kPlan.kTypes.size(), 8191u);
    // Fans of 5 vertices fill 65535 exactly with 13107 blades.
    const GrassSet kFans = OneTypeSet(kGrassOpenFan);
    const GrassCellPlan kFanPlan = PlanGrassCell(kMaps, kFans, 50, 50, 2000);
    EXPECT_EQ(kFanPlan.uiVertices, 65535u);
    EXPECT_EQ(kFanPlan.kTypes.size(), 13107u);
    // Unknown shapes cost nothing, so only the blade count stops them.
    const GrassSet kNothing = OneTypeSet(7);
    EXPECT_EQ(PlanGrassCell(kMaps, kNothing, 50, 50, 2000).kTypes.size(), kGrassMostBlades);
}

TEST(GrassPlanTest, AMissingMapPlansAsAMapOfZeros)
{
    // Group 0 grows type 7: a missing grass map still grows grass where the
    // density map has it, and a missing density map grows none.
    GrassSet kSet = OneTypeSet(kGrassTuft);
    kSet.groups[0] = {7};
    const std::vector<uint8_t> kDensity = Map(512, 99);
    const std::vector<uint8_t> kZeros(kDensity.size(), 0);
    const std::vector<uint8_t> kGrass(kDensity.size(), 3);
    const struct {
        GrassMaps kWithZeros;
        GrassMaps kMissing;
    } akCases[] = {
        {{kZeros.data(), kDensity.data(), 512, kDensity.size()}, {nullptr, kDensity.data(), 512, kDensity.size()}},
        {{kGrass.data(), kZeros.data(), 512, kDensity.size()}, {kGrass.data(), nullptr, 512, kDensity.size()}},
        {{kZeros.data(), kZeros.data(), 512, kDensity.size()}, {nullptr, nullptr, 512, kDensity.size()}},
    };
    for (const auto& kCase : akCases) {
        // Both plans must start from the same random state, or their types could differ for
        // reasons unrelated to the maps.
        CrtSrand(5);
        const GrassCellPlan kExpected = PlanGrassCell(kCase.kWithZeros, kSet, 40, 60, 64);
        CrtSrand(5);
        const GrassCellPlan kPlan = PlanGrassCell(kCase.kMissing, kSet, 40, 60, 64);
        EXPECT_EQ(kPlan.kTypes, kExpected.kTypes);
        ASSERT_EQ(kPlan.kSamples.size(), kExpected.kSamples.size());
        for (size_t i = 0; i < kPlan.kSamples.size(); ++i)
            EXPECT_EQ(kPlan.kSamples[i].uiBlades, kExpected.kSamples[i].uiBlades) << i;
        EXPECT_EQ(kPlan.uiVertices, kExpected.uiVertices);
    }
    CrtSrand(5);
    // Guards the comparison above: two empty plans would also have been equal.
    EXPECT_FALSE(PlanGrassCell(akCases[0].kMissing, kSet, 40, 60, 64).kTypes.empty());
}

TEST(GrassPlanTest, TypesAreDrawnByWeight)
{
    GrassSet kSet;
    kSet.groups[2] = {4, 9, 11};
    kSet.types[4].values[0] = 1;
    kSet.types[9].values[0] = 0;
    kSet.types[11].values[0] = 3;
    CrtSrand(1);
    // Indexed by type number, so it must reach 11, the highest type in the group.
    int aiCounts[12] = {};
    for (int i = 0; i < 4000; ++i)
        ++aiCounts[PickGrassType(kSet, 2)];
    EXPECT_EQ(aiCounts[9], 0);
    // The weights 1, 0 and 3 add up to 4, so 4000 draws should give about 1000, 0 and 3000.
    EXPECT_NEAR(aiCounts[4], 1000, 100);
    EXPECT_NEAR(aiCounts[11], 3000, 100);
    // All weights 0, an empty list or a value past the lists: type 1.
    GrassSet kZero;
    kZero.groups[0] = {5, 6};
    EXPECT_EQ(PickGrassType(kZero, 0), 1);
    EXPECT_EQ(PickGrassType(kZero, 1), 1);
    EXPECT_EQ(PickGrassType(kZero, 200), 1);
}

}  // namespace
