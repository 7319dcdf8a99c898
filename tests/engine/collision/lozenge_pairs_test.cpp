/*
 * Checks lozenges against spheres, other lozenges and triangles, at rest and moving. A hit depends
 * on the gap between the cores (rectangle, centre point or bare triangle) and on the radii. Only
 * the relative motion over the step of one counts, and a moving hit is timed at the closest
 * approach of the cores. Each table asks the yes/no test and the find, which must agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/collision/pairs/ni_lozenge_pairs.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(LozengePairs, SphereTable)
{
    // The rows below rely on the default shape: half extents of 1 in the plane z = 0 and a radius
    // of 1. With a unit sphere the reach is 2.
    const NiLozengeBV kLozenge;
    struct Case {
        const char* m_pcName;
        NiSphereBV m_kSphere;
        NiVec3 m_kVelocityLozenge, m_kVelocitySphere;
        bool m_bTouch;
        float m_fTime;
    };
    // The grazing sphere lies sqrt(2) out from the edge and sqrt(2) up, a distance of 2. The one
    // that comes to rest at z = 0 is within reach from 0.5 on, but the time is 1.0, when the cores
    // are closest. The small sphere going from z = 10 to z = -10 is clear of the lozenge at both
    // ends of the step, so only a test of the whole path can find it. At x = 4 the gap is 3
    // against a reach of 1.5.
    const Case akCases[] = {
        {"touching above a corner", {1, {1, 1, 2}}, {}, {}, true, 0.0f},
        {"just apart above a corner", {1, {1, 1, 2.01f}}, {}, {}, false, 0.0f},
        {"grazing the rounded edge", {1, {1 + 2 / std::sqrt(2.0f), 0, 2 / std::sqrt(2.0f)}}, {}, {}, true, 0.0f},
        {"beside the rim, apart", {1, {3.5f, 0, 0}}, {}, {}, false, 0.0f},
        {"equal velocities keep the static gap", {1, {0, 0, 3}}, {0, 0, 5}, {0, 0, 5}, false, 0.0f},
        {"falling through the face", {1, {0, 0, 4}}, {}, {0, 0, -8}, true, 0.5f},
        {"lozenge rising through the sphere", {1, {0, 0, 4}}, {0, 0, 8}, {}, true, 0.5f},
        {"closest at the end of the step", {1, {0, 0, 4}}, {}, {0, 0, -4}, true, 1.0f},
        {"passing through in one step", {0.1f, {0, 0, 10}}, {}, {0, 0, -20}, true, 0.5f},
        {"passing beside", {0.5f, {4, 0, 10}}, {}, {0, 0, -20}, false, 0.0f},
    };
    for (const Case& kCase : akCases) {
        const PairReport kReport = ReportPair(kLozenge, kCase.m_kVelocityLozenge, kCase.m_kSphere, kCase.m_kVelocitySphere);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_NEAR(kReport.m_fTime, kCase.m_fTime, 1e-4f) << kCase.m_pcName;
            EXPECT_TRUE(IsFinite(kReport.m_kPoint)) << kCase.m_pcName;
            EXPECT_EQ(kReport.m_kNormalB, -kReport.m_kNormalA) << kCase.m_pcName;
        } else {
            // On a miss the find must leave both time and point as ReportPair set them.
            EXPECT_EQ(kReport.m_fTime, -1.0f) << kCase.m_pcName;
            EXPECT_EQ(kReport.m_kPoint, NiVec3(99, 99, 99)) << kCase.m_pcName;
        }
    }
}

TEST(LozengePairs, SphereOnTheFaceMeetsBetweenTheCores)
{
    const NiLozengeBV kLozenge;
    // Above the inside of the rectangle, so the nearest core point is straight below at (0.5,
    // 0.25, 0). The gap of 1.5 is under the reach of 2, so the volumes overlap at rest.
    const NiSphereBV kSphere(1, {0.5f, 0.25f, 1.5f});
    float fTime = -1;
    NiVec3 kPoint, kNormalLozenge, kNormalSphere;
    ASSERT_TRUE(NiLozengePairs::LozengeSphereFind(1.0f, kLozenge, {}, kSphere, {}, fTime, kPoint, true,
                                                  kNormalLozenge, kNormalSphere));
    EXPECT_EQ(fTime, 0.0f);
    // The middle of the line between the two cores, z = 1.5 / 2, whatever the radii are.
    EXPECT_EQ(kPoint, NiVec3(0.5f, 0.25f, 0.75f));
    EXPECT_EQ(kNormalLozenge, NiVec3(0, 0, 1));
    EXPECT_EQ(kNormalSphere, NiVec3(0, 0, -1));
}

TEST(LozengePairs, LozengeTable)
{
    const NiLozengeBV kA(0.5f, {}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f);
    struct Case {
        const char* m_pcName;
        NiLozengeBV m_kB;
        NiVec3 m_kVelocityA, m_kVelocityB;
        bool m_bTouch;
        float m_fTime;
    };
    // The radii add up to 1. Side by side, the centres are 3 apart and each rectangle takes up 1,
    // leaving exactly 1. The upright one at z = 2 reaches down to z = 1. Sliding along y never
    // closes the gap of 1.5 in x. With zero extents the second core shrinks to a point, which must
    // still be handled.
    const Case akCases[] = {
        {"stacked, touching", {0.5f, {0, 0, 1}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f}, {}, {}, true, 0.0f},
        {"stacked, apart", {0.5f, {0, 0, 1.1f}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f}, {}, {}, false, 0.0f},
        {"side by side in one plane, touching", {0.5f, {3, 0, 0}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f}, {},
         {}, true, 0.0f},
        {"crossing upright", {0.5f, {0, 0, 0}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Z, 1.0f}, {}, {}, true, 0.0f},
        {"upright, edge grazing", {0.5f, {0, 0, 2}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Z, 1.0f}, {}, {}, true, 0.0f},
        {"falling through it", {0.5f, {0, 0, 4}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f}, {}, {0, 0, -8}, true,
         0.5f},
        {"sliding past beside", {0.5f, {3.5f, 0, 0}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f}, {0, 4, 0}, {}, false,
         0.0f},
        {"flat (zero extents), touching", {0.5f, {0, 0, 1}, NiVec3::UNIT_X, 0.0f, NiVec3::UNIT_Y, 0.0f}, {}, {}, true,
         0.0f},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiBoundingVolume::TestPair(1.0f, kA, kCase.m_kVelocityA, kCase.m_kB, kCase.m_kVelocityB),
                  kCase.m_bTouch)
            << kCase.m_pcName;
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormalA, kNormalB;
        const bool bFound = NiBoundingVolume::FindPair(1.0f, kA, kCase.m_kVelocityA, kCase.m_kB, kCase.m_kVelocityB,
                                                       fTime, kPoint, true, kNormalA, kNormalB);
        EXPECT_EQ(bFound, kCase.m_bTouch) << kCase.m_pcName;
        // The normals are left out of the comparison here, since crossing cores have no gap to
        // give them a direction.
        if (bFound) {
            EXPECT_NEAR(fTime, kCase.m_fTime, 1e-4f) << kCase.m_pcName;
            EXPECT_TRUE(IsFinite(kPoint)) << kCase.m_pcName;
        }
    }
}

TEST(LozengePairs, TriangleTable)
{
    const NiLozengeBV kLozenge(0.5f, {}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f);
    struct Case {
        const char* m_pcName;
        NiVec3 m_kP0, m_kP1, m_kP2;
        NiVec3 m_kVelocityLozenge, m_kVelocityTriangle;
        bool m_bTouch;
        float m_fTime;
    };
    // A triangle has no thickness, so the lozenge's radius of 0.5 is the whole reach. In the
    // moving rows the distance of 2 closes at speed 4: first contact would be at 0.375, but the
    // expected time is 0.5, when the triangle meets the rectangle. The last row has three equal
    // vertices and thus no face normal, yet its two normals must still be opposite.
    const Case akCases[] = {
        {"above at exactly the radius", {-2, -2, 0.5f}, {2, -2, 0.5f}, {0, 2, 0.5f}, {}, {}, true, 0.0f},
        {"above, apart", {-2, -2, 0.6f}, {2, -2, 0.6f}, {0, 2, 0.6f}, {}, {}, false, 0.0f},
        {"cutting through", {0, 0, -1}, {0, 0, 1}, {0.5f, 0.5f, 1}, {}, {}, true, 0.0f},
        {"beside the rim, apart", {2, -1, 0}, {2, 1, 0}, {3, 0, 0}, {}, {}, false, 0.0f},
        {"lozenge rising through it", {-2, -2, 2}, {2, -2, 2}, {0, 2, 2}, {0, 0, 4}, {}, true, 0.5f},
        {"triangle falling through it", {-2, -2, 2}, {2, -2, 2}, {0, 2, 2}, {}, {0, 0, -4}, true, 0.5f},
        {"degenerate triangle (a point) on the face", {0, 0, 0.5f}, {0, 0, 0.5f}, {0, 0, 0.5f}, {}, {}, true, 0.0f},
    };
    for (const Case& kCase : akCases) {
        // The yes/no test goes through the general entry of NiBoundingVolume, while the find below
        // calls the lozenge function directly.
        EXPECT_EQ(NiBoundingVolume::TestTriangle(1.0f, kLozenge, kCase.m_kVelocityLozenge, kCase.m_kP0, kCase.m_kP1,
                                                 kCase.m_kP2, kCase.m_kVelocityTriangle),
                  kCase.m_bTouch)
            << kCase.m_pcName;
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormalLozenge, kNormalTriangle;
        const bool bFound = NiLozengePairs::LozengeTriangleFind(1.0f, kLozenge, kCase.m_kVelocityLozenge, kCase.m_kP0,
                                                                kCase.m_kP1, kCase.m_kP2, kCase.m_kVelocityTriangle,
                                                                fTime, kPoint, true, kNormalLozenge, kNormalTriangle);
        EXPECT_EQ(bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (bFound) {
            // Ten times looser than the tolerance in the sphere and lozenge tables.
            EXPECT_NEAR(fTime, kCase.m_fTime, 1e-3f) << kCase.m_pcName;
            EXPECT_TRUE(IsFinite(kPoint)) << kCase.m_pcName;
            EXPECT_EQ(kNormalLozenge, -kNormalTriangle) << kCase.m_pcName;
        }
    }
}

}  // namespace
