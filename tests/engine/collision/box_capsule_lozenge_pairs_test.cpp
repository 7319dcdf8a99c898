/*
 * Checks box against capsule and box against lozenge, both for a plain touch test and for a find
 * that also gives time, point and normals. Tables of hand-placed cases cover rest and motion,
 * single cases pin down exact contact values, and random boxes and capsules are compared with fcl
 * distances. Capsules and lozenges are treated as a core, a segment or a rectangle, surrounded by
 * a radius, so a contact happens when the core comes within that radius of the box.
 */
#include <gtest/gtest.h>

#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/collision/pairs/ni_box_capsule_pairs.h"
#include "engine/collision/pairs/ni_box_lozenge_pairs.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "tests/engine/collision/capsule_reference_support.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// The expected results rest on the default box being centred on the origin with half extents of 1,
// so its top face is at z = 1. Lying on it, a capsule of radius 0.5 has its axis at 1.5. End on,
// the capsule reaches 1.5 from its centre, so at x = 2.5 it just touches the side face.
TEST(BoxCapsulePairs, TestAndFindTable)
{
    const NiBoxBV kBox;
    struct Case {
        const char* m_pcName;
        NiCapsuleBV m_kCapsule;
        NiVec3 m_kVelocityBox, m_kVelocityCapsule;
        bool m_bTouch;
    };
    // Capsules of radius 0.5 and extent 1.5: a core of length 2 along the axis.
    const Case akCases[] = {
        {"apart at rest", {0.5f, 1.5f, {3, 0, 0}, NiVec3::UNIT_Y}, {}, {}, false},
        {"lying on the top face", {0.5f, 1.5f, {0, 0, 1.5f}, NiVec3::UNIT_X}, {}, {}, true},
        {"parallel above, apart", {0.5f, 1.5f, {0, 0, 1.6f}, NiVec3::UNIT_X}, {}, {}, false},
        {"end cap touching a face", {0.5f, 1.5f, {2.5f, 0, 0}, NiVec3::UNIT_X}, {}, {}, true},
        {"piercing the box", {0.5f, 1.5f, {0, 0, 0}, NiVec3::UNIT_Z}, {}, {}, true},
        {"falling onto the box", {0.5f, 1.5f, {0, 0, 4}, NiVec3::UNIT_X}, {}, {0, 0, -4}, true},
        {"box rising to it", {0.5f, 1.5f, {0, 0, 4}, NiVec3::UNIT_X}, {0, 0, 4}, {}, true},
        {"passing beside", {0.5f, 1.5f, {3, 0, 4}, NiVec3::UNIT_Z}, {}, {0, 0, -8}, false},
        {"too slow to close the gap", {0.5f, 1.5f, {0, 0, 1.6f}, NiVec3::UNIT_X}, {}, {0, 0, -0.001f}, false},
        {"zero-length core on a face", {0.5f, 0.5f, {0, 0, 1.5f}, NiVec3::UNIT_X}, {}, {}, true},
    };
    // Test and find must agree for these cases. For the falling capsule, the axis drops from z = 4
    // to 1.5, which is 2.5 of travel at speed 4, so contact comes at 0.625, inside the 0 to 1
    // range checked below.
    for (const Case& kCase : akCases) {
        const PairReport kReport = ReportPair(kBox, kCase.m_kVelocityBox, kCase.m_kCapsule, kCase.m_kVelocityCapsule);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f) << kCase.m_pcName;
            EXPECT_LE(kReport.m_fTime, 1.0f) << kCase.m_pcName;
            EXPECT_TRUE(IsFinite(kReport.m_kPoint)) << kCase.m_pcName;
        } else {
            // On a miss the point must still hold its 99 marker, so a find that returns false may
            // not write a contact point.
            EXPECT_EQ(kReport.m_kPoint, NiVec3(99, 99, 99)) << kCase.m_pcName;
        }
    }
}

TEST(BoxCapsulePairs, FallingCapsuleMeetsTheTopFace)
{
    const NiBoxBV kBox;
    // Radius 0.5 with extent 1.0 leaves a core of length 1, from x = -0.25 to 0.75, which lies
    // wholly above the top face.
    const NiCapsuleBV kCapsule(0.5f, 1.0f, {0.25f, 0.25f, 4}, NiVec3::UNIT_X);
    float fTime = -1;
    NiVec3 kPoint, kNormalBox, kNormalCapsule;
    ASSERT_TRUE(NiBoxCapsulePairs::BoxCapsuleFind(1.0f, kBox, {}, kCapsule, {0, 0, -5}, fTime, kPoint, true,
                                                  kNormalBox, kNormalCapsule));
    // The gap closes when the core is 0.5 above the face: 2.5 of travel.
    EXPECT_NEAR(fTime, 0.5f, 0.02f);
    EXPECT_NEAR(kPoint.z, 1.0f, 1e-5f);
    // The normals point away from their own volumes: up out of the box and down out of the
    // capsule.
    EXPECT_EQ(kNormalBox, NiVec3(0, 0, 1));
    EXPECT_EQ(kNormalCapsule, NiVec3(0, 0, -1));
}

TEST(BoxCapsulePairs, StaticTestAgreesWithFclDistances)
{
    // The fixed seed repeats the same cases from run to run, so a case number in a failure message
    // can be found again.
    std::mt19937 kRandom(31);
    std::uniform_real_distribution<float> kCoord(-3.0f, 3.0f);
    std::uniform_real_distribution<float> kSize(0.3f, 1.5f);
    int iCompared = 0;
    for (int iCase = 0; iCase < 300; ++iCase) {
        const NiVec3 kAxis0 = RandomUnit(kRandom);
        // UnitCross gives a unit vector at right angles to the first axis, and the cross product
        // below completes a right-handed set. The rotation handed to fcl needs such a set.
        const NiVec3 kAxis1 = kAxis0.UnitCross(RandomUnit(kRandom));
        const NiBoxBV kBox({kSize(kRandom), kSize(kRandom), kSize(kRandom)},
                           {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)}, kAxis0, kAxis1, kAxis0.Cross(kAxis1));
        const float fRadius = kSize(kRandom);
        // The extent includes the radius, so adding a positive size to it keeps the core length
        // above zero.
        const NiCapsuleBV kCapsule(fRadius, fRadius + kSize(kRandom), {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)},
                                   RandomUnit(kRandom));
        const NiBoxShape& kShape = kBox.GetBox();
        fcl::Matrix3d kRotation;
        // The box axes become the columns of the matrix, which turns box coordinates into world
        // coordinates.
        for (int i = 0; i < 3; ++i)
            kRotation.col(i) = fcl::Vector3d(kShape.m_akAxis[i].x, kShape.m_akAxis[i].y, kShape.m_akAxis[i].z);
        // fcl takes full side lengths, while the box stores half extents.
        fcl::CollisionObjectd kFclBox(std::make_shared<fcl::Boxd>(2.0 * kShape.m_afExtent[0],
                                                                  2.0 * kShape.m_afExtent[1],
                                                                  2.0 * kShape.m_afExtent[2]),
                                      kRotation,
                                      fcl::Vector3d(kShape.m_kCenter.x, kShape.m_kCenter.y, kShape.m_kCenter.z));
        fcl::CollisionObjectd kFclCapsule(FclCapsule(kCapsule), CapsulePose(kCapsule));
        fcl::DistanceRequestd kRequest;
        fcl::DistanceResultd kResult;
        const double dDistance = fcl::distance(&kFclBox, &kFclCapsule, kRequest, kResult);
        // Nearly touching pairs are left out, because rounding between float and double could tip
        // the answer either way.
        if (std::fabs(dDistance) < 1e-3)
            continue;
        ++iCompared;
        // A zero step with zero velocities reduces the moving test to a static one. A negative
        // distance counts as overlap.
        EXPECT_EQ(NiBoxCapsulePairs::BoxCapsuleTest(0.0f, kBox, {}, kCapsule, {}), dDistance < 0.0)
            << iCase << " " << dDistance;
    }
    // Makes sure that the skip above didn't drop so many cases that the comparison proves little.
    EXPECT_GT(iCompared, 250);
}

// Uses the same default box. The lozenge extents are half lengths: in the grazing case the rim
// reaches 1 + 0.5 from the centre, so at x = 2.5 it just meets the face at x = 1. With both
// extents 0 the lozenge shrinks to a sphere around a point.
TEST(BoxLozengePairs, TestAndFindTable)
{
    const NiBoxBV kBox;
    struct Case {
        const char* m_pcName;
        NiLozengeBV m_kLozenge;
        NiVec3 m_kVelocityBox, m_kVelocityLozenge;
        bool m_bTouch;
        // Passing through, any moment at which the cores overlap.
        float m_fTime, m_fTimeTolerance;
    };
    const Case akCases[] = {
        {"lying on the top face", {0.5f, {0, 0, 1.5f}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, {}, true, 0, 0},
        {"parallel above, apart", {0.5f, {0, 0, 1.6f}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, {}, false, 0, 0},
        {"rim grazing a side face", {0.5f, {2.5f, 0, 0}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, {}, true, 0, 0},
        {"cutting through", {0.5f, {0, 0, 0}, NiVec3::UNIT_X, 3, NiVec3::UNIT_Z, 3}, {}, {}, true, 0, 0},
        {"falling through the box", {0.5f, {0, 0, 4}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, {0, 0, -8}, true,
         0.5f, 0.125f},
        {"box rising through it", {0.5f, {0, 0, 4}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {0, 0, 8}, {}, true,
         0.5f, 0.125f},
        {"sliding past beside", {0.5f, {0, 3, 0}, NiVec3::UNIT_X, 1, NiVec3::UNIT_Y, 1}, {}, {4, 0, 0}, false, 0, 0},
        {"degenerate (a point) on a face", {0.5f, {0, 0, 1.5f}, NiVec3::UNIT_X, 0, NiVec3::UNIT_Y, 0}, {}, {}, true,
         0, 0},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiBoundingVolume::TestPair(1.0f, kBox, kCase.m_kVelocityBox, kCase.m_kLozenge,
                                             kCase.m_kVelocityLozenge),
                  kCase.m_bTouch)
            << kCase.m_pcName;
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormalBox, kNormalLozenge;
        // The volumes go in the opposite order to the test call above, so both argument orders are
        // covered. The normals follow the order of the arguments, lozenge first.
        const bool bFound = NiBoundingVolume::FindPair(1.0f, kCase.m_kLozenge, kCase.m_kVelocityLozenge, kBox,
                                                       kCase.m_kVelocityBox, fTime, kPoint, true, kNormalLozenge,
                                                       kNormalBox);
        EXPECT_EQ(bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (bFound) {
            // For the two passing cases, the core rectangle starts at distance 4 and closes at 8,
            // so it is inside the box from 3 / 8 = 0.375 to 5 / 8 = 0.625. That is the window 0.5
            // plus or minus 0.125.
            EXPECT_NEAR(fTime, kCase.m_fTime, kCase.m_fTimeTolerance + 1e-4f) << kCase.m_pcName;
            EXPECT_TRUE(IsFinite(kPoint)) << kCase.m_pcName;
            EXPECT_EQ(kNormalLozenge, -kNormalBox) << kCase.m_pcName;
        }
    }
}

TEST(BoxLozengePairs, RestingOnTheTopFaceMeetsHalfWay)
{
    const NiBoxBV kBox;
    const NiLozengeBV kLozenge(0.5f, {0, 0, 1.25f}, NiVec3::UNIT_X, 0.5f, NiVec3::UNIT_Y, 0.5f);
    float fTime = -1;
    NiVec3 kPoint, kNormalBox, kNormalLozenge;
    ASSERT_TRUE(NiBoxLozengePairs::BoxLozengeFind(1.0f, kBox, {}, kLozenge, {}, fTime, kPoint, true, kNormalBox,
                                                  kNormalLozenge));
    EXPECT_EQ(fTime, 0.0f);
    // The core lies at 1.25, closer to the face at 1 than its radius of 0.5, so the two overlap
    // from the start. The point is halfway between face and core: (1 + 1.25) / 2 = 1.125.
    EXPECT_NEAR(kPoint.z, 1.125f, 1e-6f);
    EXPECT_EQ(kNormalBox, NiVec3(0, 0, 1));
    EXPECT_EQ(kNormalLozenge, NiVec3(0, 0, -1));
}

}  // namespace
