/*
 * Checks when a moving box and sphere touch, and how far points and segments lie from a
 * parallelepiped. The first test runs a table through ReportPair, which yields both the yes-or-no
 * answer and the search result for one motion, then calls FindPair directly for exact times,
 * points and normals. The second compares PointToParallelepiped with a distance worked out by hand
 * and then uses that same function as the yardstick for SegmentToParallelepiped, so an error in
 * the point distance would upset both halves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/collision/shape/ni_shape_distance.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(BoxSpherePairs, TestAndFindTable)
{
    const NiBoxBV kBox;
    struct Case {
        const char* m_pcName;
        NiSphereBV m_kSphere;
        NiVec3 m_kVelocityBox, m_kVelocitySphere;
        bool m_bTouch;
    };
    // The default box reaches from -1 to 1 on each axis, so a unit sphere touches a face when its
    // centre is at 2. Near the corner the centre is 0.6 off on three axes, 0.6 * sqrt(3) = 1.04,
    // just over the radius. Passing at y = 2.5 stays 0.5 clear.
    const Case akCases[] = {
        {"apart at rest", {1, {4, 0, 0}}, {}, {}, false},
        {"touching a face at rest", {1, {2, 0, 0}}, {}, {}, true},
        {"near a corner, apart", {1, {1.6f, 1.6f, 1.6f}}, {}, {}, false},
        {"approaching a face", {1, {4, 0, 0}}, {}, {-4, 0, 0}, true},
        {"box approaching", {1, {4, 0, 0}}, {4, 0, 0}, {}, true},
        {"passing beside", {1, {4, 2.5f, 0}}, {}, {-8, 0, 0}, false},
        {"overlapping, sphere faster", {1, {1.5f, 0, 0}}, {}, {-1, 0, 0}, true},
        {"overlapping, box faster", {1, {1.5f, 0, 0}}, {1, 0, 0}, {}, true},
    };
    for (const Case& kCase : akCases) {
        const PairReport kReport = ReportPair(kBox, kCase.m_kVelocityBox, kCase.m_kSphere, kCase.m_kVelocitySphere);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f) << kCase.m_pcName;
            EXPECT_LE(kReport.m_fTime, 1.0f) << kCase.m_pcName;
            EXPECT_NE(kReport.m_kPoint, NiVec3(99, 99, 99)) << kCase.m_pcName;
        }
    }

    float fTime;
    NiVec3 kPoint, kNormalBox, kNormalSphere;
    // The gap of 2 between sphere and face closes at speed 4, hence 0.5. Each normal points out of
    // its own volume towards the other.
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kBox, {}, NiSphereBV(1, {4, 0, 0}), {-4, 0, 0}, fTime, kPoint, true,
                                           kNormalBox, kNormalSphere));
    EXPECT_FLOAT_EQ(fTime, 0.5f);
    EXPECT_EQ(kPoint, NiVec3(1, 0, 0));
    EXPECT_EQ(kNormalBox, NiVec3(1, 0, 0));
    EXPECT_EQ(kNormalSphere, NiVec3(-1, 0, 0));
    // The sphere first: normals follow their volumes.
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, NiSphereBV(1, {4, 0, 0}), {-4, 0, 0}, kBox, {}, fTime, kPoint, true,
                                           kNormalSphere, kNormalBox));
    EXPECT_EQ(kNormalSphere, NiVec3(-1, 0, 0));
    // Resting overlap: the midpoint, sphere normal towards the box centre.
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kBox, {}, NiSphereBV(1, {1.5f, 0, 0}), {}, fTime, kPoint, true,
                                           kNormalBox, kNormalSphere));
    EXPECT_EQ(fTime, 0.0f);
    // Half way between the centres at x = 0 and x = 1.5.
    EXPECT_EQ(kPoint, NiVec3(0.75f, 0, 0));
    EXPECT_EQ(kNormalSphere, NiVec3(-1, 0, 0));
    // A tiny sphere velocity against a huge coordinate still ends.
    EXPECT_TRUE(NiBoundingVolume::FindPair(1.0f, NiBoxBV({1e6f, 1e6f, 1e6f}, {}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z),
                                           {}, NiSphereBV(1, {0, 0, 0}), {0.01f, 0, 0}, fTime, kPoint, true, kNormalBox,
                                           kNormalSphere));
}

TEST(BoxSpherePairs, ParallelepipedDistancesAgainstSampling)
{
    std::mt19937 kRandom(47);
    std::uniform_real_distribution<float> kCoord(-4.0f, 4.0f);
    const NiBoxShape kBox = NiBoxBV({1.0f, 0.5f, 2.0f}, {0.5f, -0.5f, 0}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z)
                                .GetBox();
    const NiParallelepipedShape kSolid = kBox.ToParallelepiped();
    for (int iCase = 0; iCase < 200; ++iCase) {
        const NiVec3 kPoint(kCoord(kRandom), kCoord(kRandom), kCoord(kRandom));
        float s, t, u, r;
        const float fDist = NiShapeDistance::PointToParallelepiped(kPoint, kSolid, s, t, u);
        // The exact distance to an axis-aligned box.
        NiVec3 kOutside;
        const NiVec3 kLocal = kPoint - kBox.m_kCenter;
        // How far the point lies beyond each pair of faces, zero between them. The numbers 1, 0.5
        // and 2 must stay equal to the extents given to kBox.
        kOutside.x = std::fmax(std::fabs(kLocal.x) - 1.0f, 0.0f);
        kOutside.y = std::fmax(std::fabs(kLocal.y) - 0.5f, 0.0f);
        kOutside.z = std::fmax(std::fabs(kLocal.z) - 2.0f, 0.0f);
        EXPECT_NEAR(fDist, kOutside.SqrLength(), 1e-4f) << iCase;
        // s, t and u locate the closest point, so its squared distance to kPoint must reproduce
        // the returned value.
        EXPECT_NEAR((kSolid.PointAt(s, t, u) - kPoint).SqrLength(), fDist, 1e-3f) << iCase;

        const NiSegmentShape kSegment{kPoint, NiVec3(kCoord(kRandom), kCoord(kRandom), kCoord(kRandom))};
        const float fSegment = NiShapeDistance::SegmentToParallelepiped(kSegment, kSolid, r, s, t, u);
        float fSampled = INFINITY;
        for (int i = 0; i <= 400; ++i) {
            float a, b, c;
            fSampled = std::fmin(fSampled, NiShapeDistance::PointToParallelepiped(kSegment.PointAt(i / 400.0f), kSolid, a, b, c));
        }
        // No sample can beat the true minimum, so the result may exceed the sampled one only by
        // rounding.
        EXPECT_LE(fSegment, fSampled + 1e-4f) << iCase;
        // The segment is at most sqrt(48) = 6.93 long, so its samples are at most 0.0174 apart and
        // the best one is under 0.01 from the true closest point, well within 0.03. Roots are
        // taken because the functions return squared distances.
        EXPECT_GE(std::sqrt(fSegment), std::sqrt(fSampled) - 0.03f) << iCase;
    }
}

}  // namespace
