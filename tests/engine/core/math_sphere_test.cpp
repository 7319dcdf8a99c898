/*
 * Checks sphere arithmetic with inputs small enough to work out by hand: fitting to points,
 * merging, transforming, sweeping two moving spheres and classifying one against a plane. Results
 * that come out in round binary fractions are compared exactly, and those where rounding can enter
 * get a tolerance. The tests share no state and can run in any order.
 */
#include "engine/core/math/ni_sphere.h"

#include "math_take_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MathSphere, FitPoints)
{
    // Starts from a non-zero sphere so that an empty fit has to reset both centre and radius
    // instead of leaving them as they were.
    NiSphere kSphere({9, 9, 9}, 9);
    kSphere.FitPoints(0, nullptr);
    EXPECT_EQ(kSphere, NiSphere(NiVec3::ZERO, 0.0f));

    const NiVec3 kOne(1, 2, 3);
    kSphere.FitPoints(1, &kOne);
    EXPECT_EQ(kSphere, NiSphere(kOne, 0.0f));

    // The centre is the middle of the bounding box: x spans -1 to 3, y -2 to 2, z 0 to 1. The
    // radius is the largest distance from there to a point, here 1 + 4 + 0.25 under the root.
    const NiVec3 akPoints[] = {{-1, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, -2, 1}};
    kSphere.FitPoints(4, akPoints);
    EXPECT_EQ(kSphere.m_kCenter, NiVec3(1, 0, 0.5f));
    EXPECT_FLOAT_EQ(kSphere.m_fRadius, std::sqrt(5.25f));  // to (0,2,0) and (0,-2,1)
}

TEST(MathSphere, MergeCases)
{
    struct Case {
        NiSphere kA, kB, kExpected;
    };
    // When neither sphere contains the other, the radius is half of distance plus both radii: (8 +
    // 1 + 1) / 2 = 5 in the third case. The concentric pair has no direction between its centres,
    // so it must come out finite and unchanged.
    const Case akCases[] = {
        // the other contains this one
        {{{0, 0, 0}, 1}, {{0.5f, 0, 0}, 3}, {{0.5f, 0, 0}, 3}},
        // this contains the other
        {{{0, 0, 0}, 5}, {{1, 1, 0}, 1}, {{0, 0, 0}, 5}},
        // two equal apart: centred midway, touching both far sides
        {{{-4, 0, 0}, 1}, {{4, 0, 0}, 1}, {{0, 0, 0}, 5}},
        // unequal, overlapping
        {{{0, 0, 0}, 2}, {{0, 3, 0}, 2}, {{0, 1.5f, 0}, 3.5f}},
        // equal and concentric
        {{{1, 1, 1}, 2}, {{1, 1, 1}, 2}, {{1, 1, 1}, 2}},
    };
    for (const Case& kCase : akCases) {
        NiSphere kMerged = kCase.kA;
        kMerged.Merge(kCase.kB);
        EXPECT_EQ(kMerged, kCase.kExpected);
    }

    // The null entry must be skipped. The first two spheres merge to radius 5 at the origin, and
    // the third stretches that to centre (0, 2.5, 0), radius 7.5.
    NiSphere kS0({-4, 0, 0}, 1), kS1({4, 0, 0}, 1), kS2({0, 10, 0}, 0);
    NiPtrArray<NiSphere> kList;
    kList.Add(&kS0);
    kList.Add(&kS1);
    kList.Add(nullptr);
    kList.Add(&kS2);
    NiSphere kAll;
    kAll.MergeAll(kList);
    NiSphere kStep = kS0;
    kStep.Merge(kS1);
    kStep.Merge(kS2);
    EXPECT_EQ(kAll, kStep);
}

TEST(MathSphere, TransformAndDescribe)
{
    NiXform kXform;
    // In this convention the negative quarter turn takes +x to +y. The angle is rounded, so x and
    // y need a tolerance, while z is untouched by the turn.
    kXform.m_kRotate.SetRotationZ(-1.5707964f);
    kXform.m_kTranslate = {0, 0, 10};
    kXform.m_fScale = 2;
    NiSphere kOut;
    kOut.Transform(NiSphere({1, 0, 0}, 3), kXform);
    EXPECT_NEAR(kOut.m_kCenter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(kOut.m_kCenter.y, 2.0f, 1e-6f);
    EXPECT_EQ(kOut.m_kCenter.z, 10.0f);
    EXPECT_EQ(kOut.m_fRadius, 6.0f);
    EXPECT_EQ(TakeText(NiSphere({1, 2, 3}, 4).Describe("b")), "b = (1, 2, 3) , 4");
}

TEST(MathSphere, MovingSpheres)
{
    const NiSphere kA({0, 0, 0}, 1);
    const NiSphere kB({10, 0, 0}, 1);
    const NiVec3 kStill;
    const NiVec3 kLeft(-2, 0, 0);
    // gap 8 closed at speed 2: contact at time 4
    EXPECT_TRUE(NiSphere::TestIntersect(5, kA, kStill, kB, kLeft));
    EXPECT_FALSE(NiSphere::TestIntersect(3.9f, kA, kStill, kB, kLeft));
    float fTime = -1;
    NiVec3 kPoint, kN0, kN1;
    ASSERT_TRUE(NiSphere::FindIntersect(5, kA, kStill, kB, kLeft, fTime, kPoint, true, kN0, kN1));
    EXPECT_FLOAT_EQ(fTime, 4.0f);
    EXPECT_EQ(kPoint, NiVec3(1, 0, 0));
    EXPECT_EQ(kN0, NiVec3(1, 0, 0));
    EXPECT_EQ(kN1, NiVec3(-1, 0, 0));
    EXPECT_FALSE(NiSphere::FindIntersect(3.9f, kA, kStill, kB, kLeft, fTime, kPoint, false, kN0, kN1));

    // passing by with a miss distance larger than the radii
    const NiSphere kC({10, 3, 0}, 1);
    // The centres pass 3 apart at time 5, well inside the interval, but the radii add up to 2.
    EXPECT_FALSE(NiSphere::TestIntersect(20, kA, kStill, kC, kLeft));
    EXPECT_FALSE(NiSphere::FindIntersect(20, kA, kStill, kC, kLeft, fTime, kPoint, false, kN0, kN1));

    // moving apart while overlapping: time 0 at the midpoint
    const NiSphere kD({1, 0, 0}, 1);
    const NiVec3 kRight(1, 0, 0);
    EXPECT_TRUE(NiSphere::TestIntersect(1, kA, kStill, kD, kRight));
    ASSERT_TRUE(NiSphere::FindIntersect(1, kA, kStill, kD, kRight, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_EQ(kPoint, NiVec3(0.5f, 0, 0));
    // approaching while already overlapping
    ASSERT_TRUE(NiSphere::FindIntersect(1, kA, kStill, kD, kLeft, fTime, kPoint, false, kN0, kN1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_EQ(kPoint, NiVec3(0.5f, 0, 0));
    // moving apart and separate
    EXPECT_FALSE(NiSphere::TestIntersect(1, kA, kStill, kB, kRight));
}

TEST(MathSphere, SphereSideOfPlane)
{
    // The signed distance of the centre is compared with the radius: 5 gives side 1, -5 gives side
    // 2, and 0.5 is less than the radius, so the sphere straddles and gives 0.
    const NiPlaneEq kPlane({0, 0, 1}, 5.0f);  // inside is z > 5
    EXPECT_EQ(NiPlane::SphereSide(NiSphere({0, 0, 10}, 1), kPlane), 1);
    EXPECT_EQ(NiPlane::SphereSide(NiSphere({0, 0, 0}, 1), kPlane), 2);
    EXPECT_EQ(NiPlane::SphereSide(NiSphere({0, 0, 5.5f}, 1), kPlane), 0);
}

}  // namespace
