#include "game/world/terrain/floor_heights.h"

#include "tests/support/python_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A bumpy grid of whole-number samples, 0 outside the 128 x 32 sample world.
float Sample(int gx, int gy) {
    if (gx < 0 || gy < 0 || gx >= 4096 || gy >= 4096) return 0.0f;
    return static_cast<float>((gx * 37 + gy * 91) % 500 + (gx % 3) * 7);
}

// numpy evaluates the same grid and triangle split in double precision.
const char* kReference = R"(
import sys
import numpy as np
rows = np.loadtxt(sys.argv[1], ndmin=2)
x, y = rows[:, 0], rows[:, 1]
def sample(gx, gy):
    inside = (gx >= 0) & (gy >= 0) & (gx < 4096) & (gy < 4096)
    return np.where(inside, (gx * 37 + gy * 91) % 500 + (gx % 3) * 7, 0).astype(float)
gx = np.fix(np.trunc(x) / 256).astype(np.int64)
gy = np.fix(np.trunc(y) / 256).astype(np.int64)
h00, h10, h01, h11 = sample(gx, gy), sample(gx + 1, gy), sample(gx, gy + 1), sample(gx + 1, gy + 1)
fx, fy = x / 256 - gx, y / 256 - gy
low = h00 + fy * (h01 - h00) + fx * (h10 - h00)
high = h11 + (1 - fy) * (h10 - h11) + (1 - fx) * (h01 - h11)
for value in np.where(fx + fy < 1, low, high):
    print(repr(float(value)))
)";

TEST(TerrainHeight, MatchesTheGridFormulaEvaluatedByNumpy) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-600.0f, 20000.0f);
    std::vector<std::vector<double>> points = {{511.9, 0.0}, {-1.0, 5.0}, {-255.5, -1.0}, {256.0, 256.0},
                                               {384.0, 384.0}, {300.0, 468.0}};  // the last two on diagonals
    for (int i = 0; i < 400; ++i) points.push_back({coordinate(random), coordinate(random)});
    const auto expected = RunPythonReference(kReference, points);
    ASSERT_EQ(expected.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float x = static_cast<float>(points[i][0]);
        const float y = static_cast<float>(points[i][1]);
        EXPECT_NEAR(InterpolateTerrainHeight(x, y, Sample), expected[i][0], 0.02) << x << "," << y;
    }
}

TEST(TerrainHeight, TruncatesTowardZeroAndSurvivesPointsFarOutside) {
    // x = 511.9 lies in column 1 at fx 0.9996; x = -1 lies in column 0 (toward zero).
    EXPECT_NEAR(InterpolateTerrainHeight(511.9f, 0.0f, Sample), Sample(1, 0) + 0.9996f * (Sample(2, 0) - Sample(1, 0)),
                0.01);
    const float atMinusOne = InterpolateTerrainHeight(-1.0f, 0.0f, Sample);
    EXPECT_NEAR(atMinusOne, Sample(0, 0) - (Sample(1, 0) - Sample(0, 0)) / 256.0f, 0.01);
    // Far outside every cell the samples are 0; the index conversion must not
    // overflow (the sanitizers check the float-to-int casts).
    for (float far : {1.0e20f, -1.0e20f}) EXPECT_EQ(InterpolateTerrainHeight(far, 10.0f, Sample), 0.0f);
    InterpolateTerrainHeight(INFINITY, NAN, Sample);
}

}  // namespace
