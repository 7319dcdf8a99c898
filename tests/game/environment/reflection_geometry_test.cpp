// Where the reflection target's mirror camera stands and which side its clip
// plane keeps, against numpy: the reflection across the water plane
// (I - 2 n n^T about a point of the plane) of eyes above the water, and the
// plane equation at points above and below it. The game's z runs downwards:
// a water surface at height h lies at z = -h.
#include <gtest/gtest.h>

#include <vector>

#include "game/environment/water/reflection_target.h"
#include "tests/support/python_runner.h"

namespace {

// Rows: eye x, y, z and the plane's z. Output: the reflected eye and the
// plane equation's value at the eye, from the plane's normal and point.
const char* const kReflection = R"(
import sys
import numpy as np
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    x, y, z, h = map(float, line.split())
    n = np.array([0.0, 0.0, -1.0])
    point = np.array([0.0, 0.0, h])
    eye = np.array([x, y, z])
    mirror = np.eye(3) - 2.0 * np.outer(n, n)
    reflected = mirror @ (eye - point) + point
    print(*reflected, n @ (eye - point))
)";

TEST(ReflectionGeometry, TheMirrorEyeAndTheClipPlaneMatchTheReflectionAcrossTheWater) {
    const std::vector<std::vector<double>> rows = {
        {0, 0, -900, -700}, {120, -40, -8300, -8000}, {5, 7, -1000, -600}, {-300, 250, -7000, -6560},
    };
    const auto expected = RunPythonReference(kReflection, rows);
    if (expected.empty()) GTEST_SKIP() << "no numpy";
    ASSERT_EQ(expected.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ReflectionTarget target;
        target.SetPlaneHeight(static_cast<float>(-rows[i][3]));
        ASSERT_FLOAT_EQ(target.PlaneHeight(), static_cast<float>(rows[i][3]));
        const NiVec3 eye(static_cast<float>(rows[i][0]), static_cast<float>(rows[i][1]),
                         static_cast<float>(rows[i][2]));
        const NiVec3 mirrored = target.MirroredEye(eye);
        EXPECT_NEAR(mirrored.x, expected[i][0], 1e-3) << "row " << i;
        EXPECT_NEAR(mirrored.y, expected[i][1], 1e-3) << "row " << i;
        EXPECT_NEAR(mirrored.z, expected[i][2], 1e-2) << "row " << i;
        float plane[4];
        target.ClipPlane(plane);
        const double atEye = plane[0] * eye.x + plane[1] * eye.y + plane[2] * eye.z + plane[3];
        EXPECT_NEAR(atEye, expected[i][3], 1e-2) << "row " << i;
        EXPECT_GT(atEye, 0.0) << "the eye above the water is on the kept side, row " << i;
        const double belowMirror = plane[0] * mirrored.x + plane[1] * mirrored.y + plane[2] * mirrored.z + plane[3];
        EXPECT_LT(belowMirror, 0.0) << "the mirror eye is on the clipped side, row " << i;
    }
}

TEST(ReflectionGeometry, TheMirrorEyeKeepsFiveUnitsFromTheWaterAndStaysAboveZeroOrOnThePlane) {
    ReflectionTarget target;
    target.SetPlaneHeight(300.0f);
    // Two units above the surface mirrors as if five units above it.
    EXPECT_FLOAT_EQ(target.MirroredEye(NiVec3(0, 0, -302)).z, -292.0f);
    // Below the surface too.
    EXPECT_FLOAT_EQ(target.MirroredEye(NiVec3(0, 0, -250)).z, -240.0f);
    target.SetCameraOnPlane(true);
    EXPECT_FLOAT_EQ(target.MirroredEye(NiVec3(0, 0, -900)).z, -300.0f);
    // A mirror eye that would fall below z = 0 is turned back above it.
    target.SetCameraOnPlane(false);
    target.SetPlaneHeight(20.0f);
    EXPECT_FLOAT_EQ(target.MirroredEye(NiVec3(0, 0, -1000)).z, -960.0f);
}

}  // namespace
