/*
 * Checks lozenges against capsules and against half-spaces. A lozenge is a rectangle, given by a
 * centre, two axes and two half extents, thickened by a radius, and a capsule is a segment
 * thickened likewise. Two such volumes touch when the gap between their cores is at most the sum
 * of the radii. The tables ask the yes/no test and the find with the volumes in opposite order, so
 * both argument orders are covered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/collision/pairs/ni_capsule_lozenge_pairs.h"
#include "engine/collision/pairs/ni_half_space_lozenge_pairs.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(CapsuleLozengePairs, TestAndFindTable)
{
    const NiLozengeBV kLozenge(0.5f, {}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f);
    struct Case {
        const char* m_pcName;
        NiCapsuleBV m_kCapsule;
        NiVec3 m_kVelocityCapsule, m_kVelocityLozenge;
        bool m_bTouch;
        float m_fTime;
    };
    // Capsules of radius 0.5 and extent 1.5: a core of length 2.
    const Case akCases[] = {
        {"lying on it, touching", {0.5f, 1.5f, {0, 0, 1}, NiVec3::UNIT_X}, {}, {}, true, 0},
        {"lying above, apart", {0.5f, 1.5f, {0, 0, 1.1f}, NiVec3::UNIT_X}, {}, {}, false, 0},
        {"standing on it, touching", {0.5f, 1.5f, {0, 0, 2}, NiVec3::UNIT_Z}, {}, {}, true, 0},
        {"piercing it", {0.5f, 1.5f, {0.5f, 0.5f, 0}, NiVec3::UNIT_Z}, {}, {}, true, 0},
        {"beside the rim, grazing", {0.5f, 1.5f, {2, 0, 0}, NiVec3::UNIT_Y}, {}, {}, true, 0},
        {"beside the rim, apart", {0.5f, 1.5f, {2.1f, 0, 0}, NiVec3::UNIT_Y}, {}, {}, false, 0},
        {"falling through it", {0.5f, 1.5f, {0, 0, 4}, NiVec3::UNIT_X}, {0, 0, -8}, {}, true, 0.5f},
        {"lozenge rising through it", {0.5f, 1.5f, {0, 0, 4}, NiVec3::UNIT_X}, {}, {0, 0, 8}, true, 0.5f},
        {"equal velocities keep the static gap", {0.5f, 1.5f, {0, 0, 3}, NiVec3::UNIT_X}, {0, 0, -9}, {0, 0, -9},
         false, 0},
        {"zero-length core touching", {0.5f, 0.5f, {0, 0, 1}, NiVec3::UNIT_X}, {}, {}, true, 0},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiBoundingVolume::TestPair(1.0f, kCase.m_kCapsule, kCase.m_kVelocityCapsule, kLozenge,
                                             kCase.m_kVelocityLozenge),
                  kCase.m_bTouch)
            << kCase.m_pcName;
        // Values no hit would give, so that a find which writes its point on a miss is noticed.
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormalLozenge, kNormalCapsule;
        const bool bFound = NiBoundingVolume::FindPair(1.0f, kLozenge, kCase.m_kVelocityLozenge, kCase.m_kCapsule,
                                                       kCase.m_kVelocityCapsule, fTime, kPoint, true, kNormalLozenge,
                                                       kNormalCapsule);
        EXPECT_EQ(bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (bFound) {
            EXPECT_NEAR(fTime, kCase.m_fTime, 1e-4f) << kCase.m_pcName;
            // When the capsule pierces the lozenge the cores meet, and a direction taken from a
            // gap of zero could turn into NaN.
            EXPECT_TRUE(IsFinite(kPoint)) << kCase.m_pcName;
            EXPECT_EQ(kNormalLozenge, -kNormalCapsule) << kCase.m_pcName;
        } else {
            EXPECT_EQ(kPoint, NiVec3(99, 99, 99)) << kCase.m_pcName;
        }
    }
}

TEST(CapsuleLozengePairs, LyingOnItMeetsBetweenTheCores)
{
    const NiLozengeBV kLozenge(0.5f, {}, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f);
    // The core runs from y = 0 to y = 1 at z = 0.5, a gap of 0.5 against radii adding up to 0.75.
    const NiCapsuleBV kCapsule(0.25f, 0.75f, {0, 0.5f, 0.5f}, NiVec3::UNIT_Y);
    float fTime = -1;
    NiVec3 kPoint, kNormalCapsule, kNormalLozenge;
    ASSERT_TRUE(NiCapsuleLozengePairs::CapsuleLozengeFind(1.0f, kCapsule, {}, kLozenge, {}, fTime, kPoint, true,
                                                          kNormalCapsule, kNormalLozenge));
    EXPECT_EQ(fTime, 0.0f);
    // Halfway between the cores at z = 0 and z = 0.5. The cores are parallel, so many points are
    // equally close and only z is fixed.
    EXPECT_FLOAT_EQ(kPoint.z, 0.25f);
    EXPECT_EQ(kNormalCapsule, NiVec3(0, 0, -1));
    EXPECT_EQ(kNormalLozenge, NiVec3(0, 0, 1));
}

TEST(HalfSpaceLozengePairs, TestAndFindTable)
{
    // The solid lies on the +z side of the plane z = 0.
    const NiHalfSpaceBV kFloor(NiVec3::ZERO, NiVec3::UNIT_Z);
    // Unit length, so that a half extent of 1 lifts the leading edge by 1 / sqrt(2), about 0.707.
    const NiVec3 kTilt = NiVec3(1, 0, 1) / std::sqrt(2.0f);
    struct Case {
        const char* m_pcName;
        NiLozengeBV m_kLozenge;
        NiVec3 m_kVelocity;
        bool m_bTouch;
        float m_fTime;
        NiVec3 m_kPoint;
    };
    // The corner furthest along +z leads, and where corners tie the one at the negative extent is
    // reported. Resting contact puts the point on the plane, but a lozenge already inside reports
    // its bare core corner, z = 2. In the tilted row the corner starts at -3 + 0.707 and the
    // radius adds 0.5, leaving 1.793 to cover at speed 4, so the time is about 0.448. The point is
    // then the core corner, still one radius below the plane.
    const Case akCases[] = {
        {"flat, touching by the radius", {0.5f, {0, 0, -0.5f}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, true, 0,
         {-1, -1, 0}},
        {"flat, apart", {0.5f, {0, 0, -0.6f}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, false, 0, {}},
        {"flat, inside the solid", {0.5f, {0, 0, 2}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, true, 0, {-1, -1, 2}},
        {"tilted, one corner leading", {0.5f, {0, 0, -3}, kTilt, 1, NiVec3::UNIT_Y, 1}, {0, 0, 4}, true,
         (2.5f - 1 / std::sqrt(2.0f)) / 4, {1 / std::sqrt(2.0f), -1, -0.5f}},
        {"moving away", {0.5f, {0, 0, -3}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {0, 0, -4}, false, 0, {}},
        {"approaching, short of reach", {0.5f, {0, 0, -6}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {0, 0, 4}, false,
         0, {}},
        {"standing on edge, touching", {0.5f, {0, 0, -1.5f}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Z, 1}, {}, true, 0,
         {-1, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiBoundingVolume::TestPair(1.0f, kFloor, {}, kCase.m_kLozenge, kCase.m_kVelocity), kCase.m_bTouch)
            << kCase.m_pcName;
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormalH, kNormalLozenge;
        const bool bFound = NiBoundingVolume::FindPair(1.0f, kCase.m_kLozenge, kCase.m_kVelocity, kFloor, {}, fTime,
                                                       kPoint, true, kNormalLozenge, kNormalH);
        EXPECT_EQ(bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (bFound) {
            EXPECT_NEAR(fTime, kCase.m_fTime, 1e-5f) << kCase.m_pcName;
            EXPECT_NEAR(kPoint.x, kCase.m_kPoint.x, 1e-5f) << kCase.m_pcName;
            EXPECT_NEAR(kPoint.y, kCase.m_kPoint.y, 1e-5f) << kCase.m_pcName;
            EXPECT_NEAR(kPoint.z, kCase.m_kPoint.z, 1e-5f) << kCase.m_pcName;
            // The plane alone sets the normals, so even the tilted lozenge has the same ones.
            EXPECT_EQ(kNormalLozenge, NiVec3::UNIT_Z) << kCase.m_pcName;
            EXPECT_EQ(kNormalH, -NiVec3::UNIT_Z) << kCase.m_pcName;
        } else {
            EXPECT_EQ(kPoint, NiVec3(99, 99, 99)) << kCase.m_pcName;
        }
    }
}

}  // namespace
