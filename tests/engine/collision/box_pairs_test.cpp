/*
 * Checks box against box, at rest and moving, through a yes or no test and a find that also
 * reports time, point and normals. Hand-placed cases pin down touching, sweeping, edge contacts
 * and boxes that overlap from the start, where the find backs a box off along its motion. Random
 * boxes are then compared with fcl, first at rest and then at sampled moments of a step. The
 * moving comparison is one-sided: it looks for contacts that the engine misses, not for extra ones
 * it reports.
 */
#include <gtest/gtest.h>

#include <fcl/narrowphase/collision.h>
#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/collision/pairs/ni_box_box_pairs.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// The extents are half lengths, so the box is 2 wide and two of these touch when their centres are
// 2 apart along an axis.
NiBoxBV UnitBox(const NiVec3& kCenter)
{
    return NiBoxBV({1, 1, 1}, kCenter, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
}

// Touching counts as contact, even for boxes that are moving apart. A box turned 45 degrees about
// z reaches the square root of 2 along x, so a centre at 1 plus that root grazes the face at x = 1
// and 0.01 more separates them. Flat and point boxes, with zero extents, must work too.
TEST(BoxBoxPairs, TestAndFindTable)
{
    const NiVec3 kDiagonal = NiVec3(1, 1, 0) / std::sqrt(2.0f);
    const NiVec3 kOtherDiagonal = NiVec3(-1, 1, 0) / std::sqrt(2.0f);
    struct Case {
        const char* m_pcName;
        NiBoxBV m_kBox1;
        NiVec3 m_kVelocity0, m_kVelocity1;
        bool m_bTouch;
    };
    const Case akCases[] = {
        {"same place at rest", UnitBox({}), {}, {}, true},
        {"face to face touching", UnitBox({2, 0, 0}), {}, {}, true},
        {"touching, moving away", UnitBox({2, 0, 0}), {}, {3, 0, 0}, true},
        {"gap 0.5, moving away", UnitBox({2.5f, 0, 0}), {}, {3, 0, 0}, false},
        {"separate at rest", UnitBox({2.5f, 0, 0}), {}, {}, false},
        {"edge to edge touching", UnitBox({2, 2, 0}), {}, {}, true},
        {"corner to corner touching", UnitBox({2, 2, 2}), {}, {}, true},
        {"corner gap", UnitBox({2.01f, 2.01f, 2.01f}), {}, {}, false},
        {"approaching along x", UnitBox({3, 0, 0}), {4, 0, 0}, {}, true},
        {"approaching, short of reach", UnitBox({7, 0, 0}), {4, 0, 0}, {}, false},
        {"both moving, meeting", UnitBox({6, 0, 0}), {2, 0, 0}, {-2, 0, 0}, true},
        {"parallel motion beside", UnitBox({0, 2.5f, 0}), {3, 0, 0}, {3, 0, 0}, false},
        {"passing through", UnitBox({5, 0, 0}), {}, {-10, 0, 0}, true},
        {"rotated, edge grazing a face",
         NiBoxBV({1, 1, 1}, {1 + std::sqrt(2.0f), 0, 0}, kDiagonal, kOtherDiagonal, NiVec3::UNIT_Z), {}, {}, true},
        {"rotated, edge just apart",
         NiBoxBV({1, 1, 1}, {1.01f + std::sqrt(2.0f), 0, 0}, kDiagonal, kOtherDiagonal, NiVec3::UNIT_Z), {}, {},
         false},
        {"flat box on a face", NiBoxBV({1, 1, 0}, {0, 0, 1}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z), {}, {},
         true},
        {"point box inside", NiBoxBV({0, 0, 0}, {0.5f, 0, 0}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z), {}, {},
         true},
        {"point box outside", NiBoxBV({0, 0, 0}, {1.5f, 0, 0}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z), {}, {},
         false},
    };
    const NiBoxBV kBox0 = UnitBox({});
    for (const Case& kCase : akCases) {
        // Motion is judged over the whole step and not just at its end. In the passing case box 1
        // goes from x = 5 to -5 and ends clear on the far side, yet it must count as touching. In
        // the short case a gap of 5 is left open by 4 of travel.
        const PairReport kReport = ReportPair(kBox0, kCase.m_kVelocity0, kCase.m_kBox1, kCase.m_kVelocity1);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f) << kCase.m_pcName;
            EXPECT_LE(kReport.m_fTime, 1.0f) << kCase.m_pcName;
            EXPECT_TRUE(IsFinite(kReport.m_kPoint)) << kCase.m_pcName;
            // Unit length is required for the zero-extent boxes too, where some faces have no
            // area.
            EXPECT_NEAR(kReport.m_kNormalA.Length(), 1.0f, 1e-4f) << kCase.m_pcName;
            EXPECT_NEAR(kReport.m_kNormalB.Length(), 1.0f, 1e-4f) << kCase.m_pcName;
        }
    }
}

// With equal centres and no motion no direction stands out, yet the find must still give a
// definite answer: the common centre, with normals along z.
TEST(BoxBoxPairs, IdenticalBoxesAtRestMeetAtTheCommonCentre)
{
    const NiBoxBV kBox = UnitBox({3, -2, 1});
    float fTime = -1;
    NiVec3 kPoint, kNormal0, kNormal1;
    ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox, {}, kBox, {}, fTime, kPoint, true, kNormal0, kNormal1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_EQ(kPoint, NiVec3(3, -2, 1));
    EXPECT_EQ(kNormal0, NiVec3(0, 0, 1));
    EXPECT_EQ(kNormal1, NiVec3(0, 0, -1));
}

TEST(BoxBoxPairs, ApproachingBoxesMeetOnTheFaces)
{
    // The facing sides are at x = 11 and x = 12. A gap of 1 closed at speed 4 gives time 0.25, and
    // the moving box meets the other at x = 12.
    const NiBoxBV kBox0 = UnitBox({10, 0, 0});
    const NiBoxBV kBox1 = UnitBox({13, 0, 0});
    float fTime = -1;
    NiVec3 kPoint, kNormal0, kNormal1;
    ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox0, {4, 0, 0}, kBox1, {}, fTime, kPoint, true, kNormal0, kNormal1));
    EXPECT_FLOAT_EQ(fTime, 0.25f);
    ExpectNear(kPoint, {12, 0, 0}, 1e-5f, "point");
    ExpectNear(kNormal0, {1, 0, 0}, 1e-6f, "normal 0");
    ExpectNear(kNormal1, {-1, 0, 0}, 1e-6f, "normal 1");

    // A step of 0.2 covers 0.8 of the gap of 1, so both find and test must say no.
    EXPECT_FALSE(NiBoxBoxPairs::BoxBoxFind(0.2f, kBox0, {4, 0, 0}, kBox1, {}, fTime, kPoint, true, kNormal0,
                                           kNormal1));
    EXPECT_FALSE(NiBoxBoxPairs::BoxBoxTest(0.2f, kBox0, {4, 0, 0}, kBox1, {}));
}

TEST(BoxBoxPairs, EdgeAgainstEdgeMeetsBetweenTheEdges)
{
    // Box 1 turned 45 degrees about x and about z presents an edge to box 0's
    // edge; the point lies where the two edges cross.
    const NiVec3 kA0 = NiVec3(1, 0, -1) / std::sqrt(2.0f);
    const NiVec3 kA1 = NiVec3(0, 1, 0);
    const NiVec3 kA2 = NiVec3(1, 0, 1) / std::sqrt(2.0f);
    const NiBoxBV kBox0({1, 1, 1}, {}, kA0, kA1, kA2);
    const NiVec3 kB1 = NiVec3(0, 1, 1) / std::sqrt(2.0f);
    const NiVec3 kB2 = NiVec3(0, -1, 1) / std::sqrt(2.0f);
    const float fReach = std::sqrt(2.0f);
    // Box 0 is turned about y, so its top is an edge along y at z = fReach. The lowest edge of box
    // 1 runs along x, fReach below its centre, at fReach + 1. The gap of 1 closes at speed 2 in
    // 0.5, and the edges cross above the origin at z = fReach.
    const NiBoxBV kBox1({1, 1, 1}, {0, 0, 2 * fReach + 1}, NiVec3::UNIT_X, kB1, kB2);
    float fTime = -1;
    NiVec3 kPoint, kNormal0, kNormal1;
    ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox0, {}, kBox1, {0, 0, -2}, fTime, kPoint, true, kNormal0,
                                          kNormal1));
    EXPECT_NEAR(fTime, 0.5f, 1e-5f);
    ExpectNear(kPoint, {0, 0, fReach}, 1e-4f, "edge crossing");
    EXPECT_GT(kNormal0.z, 0.5f);
    EXPECT_LT(kNormal1.z, -0.5f);
}

// Pins down a case where test and find give different answers, so a change that makes them agree
// will show up here.
TEST(BoxBoxPairs, MotionAxisRejectsWhatTheFindReportsDeliberately)
{
    const NiBoxBV kBox0 = UnitBox({});
    const NiBoxBV kBox1 = UnitBox({5.5f, -0.5f, 0});
    // At right angles to the motion, along (1, 1, 0), the centres are 5 / 1.414 = 3.54 apart while
    // the boxes together reach 2.83. Motion doesn't alter that distance, so the test can reject
    // the pair.
    EXPECT_FALSE(NiBoxBoxPairs::BoxBoxTest(1.0f, kBox0, {}, kBox1, {-6, 6, 0}));
    float fTime = -1;
    NiVec3 kPoint, kNormal0, kNormal1;
    ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox0, {}, kBox1, {-6, 6, 0}, fTime, kPoint, true, kNormal0,
                                          kNormal1));
    // Along x the gap is 5.5 - 2 = 3.5, closed at speed 6, which gives 7 / 12.
    EXPECT_NEAR(fTime, 7.0f / 12.0f, 1e-6f);
}

TEST(BoxBoxPairs, OverlapWithTheFasterBoxBacksItOff)
{
    const NiBoxBV kBox0 = UnitBox({});
    struct Case {
        const char* m_pcName;
        NiVec3 m_kVelocity0, m_kVelocity1;
        NiVec3 m_kExpected;
    };
    // Box 1 overlaps box 0's +x face by half; backed off along its motion
    // it meets that face again.
    const Case akCases[] = {
        {"box 1 faster", {}, {-1, 0, 0}, {1, 0, 0}},
        {"box 0 faster", {1, 0, 0}, {}, {1, 0, 0}},
    };
    // Both cases have the same relative motion, box 1 moving at -1 along x as seen from box 0;
    // they differ in which box carries it. Box 1 starts out spanning x = 0.75 to 1.75, across the
    // face at x = 1.
    for (const Case& kCase : akCases) {
        const NiBoxBV kBox1({0.5f, 0.5f, 0.5f}, {1.25f, 0, 0}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormal0, kNormal1;
        ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox0, kCase.m_kVelocity0, kBox1, kCase.m_kVelocity1, fTime,
                                              kPoint, true, kNormal0, kNormal1))
            << kCase.m_pcName;
        // Boxes that overlap at the start report time 0, however far one of them is backed off to
        // find the point.
        EXPECT_EQ(fTime, 0.0f) << kCase.m_pcName;
        EXPECT_TRUE(IsFinite(kPoint)) << kCase.m_pcName;
        EXPECT_NEAR(kNormal0.Length(), 1.0f, 1e-4f) << kCase.m_pcName;
        EXPECT_NEAR(kNormal1.Length(), 1.0f, 1e-4f) << kCase.m_pcName;
    }
}

TEST(BoxBoxPairs, OverlapBackOffEndsForTinyMotionAtLargeCoordinates)
{
    // The velocity is below the spacing of floats at this distance, so the
    // backed-off centre never moves; the find still ends with a point.
    const NiBoxBV kBox0 = UnitBox({1e7f, 1e7f, 0});
    // Floats near 1e7 are 1 apart, so this centre can be stored exactly, while adding a step of
    // 0.01 leaves it unchanged.
    const NiBoxBV kBox1 = UnitBox({1e7f + 1, 1e7f, 0});
    float fTime = -1;
    NiVec3 kPoint(99, 99, 99), kNormal0, kNormal1;
    ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox0, {}, kBox1, {0.01f, 0, 0}, fTime, kPoint, true, kNormal0,
                                          kNormal1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_TRUE(IsFinite(kPoint));
    // Two float steps of slack at this size.
    EXPECT_NEAR(kPoint.y, 1e7f, 2.0f);
}

TEST(BoxBoxPairs, OverlapBackOffEndsForBoxesThatStayTouchingTheSweep)
{
    // A huge box 0 swept far holds box 1 touching for many back-off steps;
    // the loop gives up and still reports a written point.
    const NiBoxBV kBox0({1e4f, 1e4f, 1e4f}, {}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
    // Box 1 starts at the centre of box 0, about 1e4 from its surface, and moves just 1 per unit
    // of time, so backing it off takes a very long way to clear the box.
    const NiBoxBV kBox1 = UnitBox({});
    float fTime = -1;
    NiVec3 kPoint(99, 99, 99), kNormal0, kNormal1;
    ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kBox0, {}, kBox1, {0, 0, 1}, fTime, kPoint, true, kNormal0,
                                          kNormal1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_TRUE(IsFinite(kPoint));
}

TEST(BoxBoxPairs, SnapMovesANearPointOntoTheFaces)
{
    const NiBoxBV kBox0 = UnitBox({});
    const NiBoxBV kBox1 = UnitBox({2, 0, 0});
    // The y value is 0.005 from the faces at y = 1 and gets pulled onto them. The z value of 0.2
    // is 0.8 from the nearest z face and must stay as it is.
    NiVec3 kPoint(1.5f, 0.995f, 0.2f);
    NiBoxBoxPairs::SnapContactToBoxes(1.0f, kBox0, {}, kBox1, {}, 0.0f, kPoint);
    // Apart from box 0 by more than the probe: x and y snap onto its faces;
    // then y onto box 1's face and x onto box 1's -x face.
    ExpectNear(kPoint, {1, 1, 0.2f}, 1e-6f, "snapped");
}

// Wraps an engine box as an fcl object with the same size and pose, so both libraries can be asked
// about the same shape. Half extents are doubled because fcl takes full side lengths, and the box
// axes become the columns of the rotation.
struct FclBox {
    fcl::CollisionObjectd m_kObject;

    explicit FclBox(const NiBoxShape& kBox)
        : m_kObject(std::make_shared<fcl::Boxd>(2.0 * kBox.m_afExtent[0], 2.0 * kBox.m_afExtent[1],
                                                2.0 * kBox.m_afExtent[2]))
    {
        fcl::Matrix3d kRotation;
        for (int i = 0; i < 3; ++i)
            kRotation.col(i) = fcl::Vector3d(kBox.m_akAxis[i].x, kBox.m_akAxis[i].y, kBox.m_akAxis[i].z);
        m_kObject.setTransform(kRotation, fcl::Vector3d(kBox.m_kCenter.x, kBox.m_kCenter.y, kBox.m_kCenter.z));
    }
};

// Makes a randomly turned box with a centre within fSpread of the origin on each axis. Half
// extents stay between 0.2 and 1.5, so no flat or point boxes arise. Drawing from the generator
// advances it, so adding or removing a draw changes the boxes that follow.
NiBoxBV RandomBox(std::mt19937& kRandom, float fSpread)
{
    std::uniform_real_distribution<float> kCoord(-fSpread, fSpread);
    std::uniform_real_distribution<float> kSize(0.2f, 1.5f);
    std::normal_distribution<float> kNormal;
    NiVec3 kAxis0(kNormal(kRandom), kNormal(kRandom), kNormal(kRandom));
    kAxis0.Unitize();
    // The cross product makes this axis perpendicular to the first, and the next one completes a
    // right-handed set, as the rotation in FclBox needs.
    NiVec3 kAxis1 = kAxis0.UnitCross(NiVec3(kNormal(kRandom), kNormal(kRandom), kNormal(kRandom)));
    const NiVec3 kAxis2 = kAxis0.Cross(kAxis1);
    return NiBoxBV({kSize(kRandom), kSize(kRandom), kSize(kRandom)}, {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)},
                   kAxis0, kAxis1, kAxis2);
}

TEST(BoxBoxPairs, StaticTestAgreesWithFclDistances)
{
    std::mt19937 kRandom(41);
    int iCompared = 0;
    for (int iCase = 0; iCase < 400; ++iCase) {
        const NiBoxBV kA = RandomBox(kRandom, 2.5f);
        const NiBoxBV kB = RandomBox(kRandom, 2.5f);
        FclBox kFclA(kA.GetBox()), kFclB(kB.GetBox());
        fcl::DistanceRequestd kRequest;
        fcl::DistanceResultd kResult;
        const double dDistance = fcl::distance(&kFclA.m_kObject, &kFclB.m_kObject, kRequest, kResult);
        fcl::CollisionRequestd kCollisionRequest;
        fcl::CollisionResultd kCollisionResult;
        const bool bFclTouch = fcl::collide(&kFclA.m_kObject, &kFclB.m_kObject, kCollisionRequest, kCollisionResult) > 0;
        // Drops pairs that nearly touch but that fcl calls apart, where rounding could decide the
        // engine's answer. Pairs that fcl reports as touching are kept.
        if (std::fabs(dDistance) < 1e-3 && !bFclTouch)
            continue;
        ++iCompared;
        EXPECT_EQ(NiBoxBoxPairs::BoxBoxTest(0.0f, kA, {}, kB, {}), bFclTouch) << iCase << " " << dDistance;
        float fTime;
        NiVec3 kPoint, kNormal0, kNormal1;
        // The time, point and normals aren't checked here; what matters is that the find reaches
        // the same verdict as the test for a zero step.
        EXPECT_EQ(NiBoxBoxPairs::BoxBoxFind(0.0f, kA, {}, kB, {}, fTime, kPoint, false, kNormal0, kNormal1),
                  bFclTouch)
            << iCase;
    }
    // Guards against the skip above leaving too few pairs for the comparison to mean much.
    EXPECT_GT(iCompared, 300);
}

// Samples the step at 65 moments, from 0 to 64 / 64, and asks fcl about the boxes moved to each
// one. A sampled contact proves that the boxes touch, so the engine must report it. The reverse
// doesn't hold, because a brief contact can fall between two samples.
TEST(BoxBoxPairs, MovingTestNeverMissesAContactFclSeesAlongTheStep)
{
    std::mt19937 kRandom(7);
    std::uniform_real_distribution<float> kSpeed(-6.0f, 6.0f);
    int iTouching = 0;
    for (int iCase = 0; iCase < 200; ++iCase) {
        const NiBoxBV kA = RandomBox(kRandom, 4.0f);
        const NiBoxBV kB = RandomBox(kRandom, 4.0f);
        const NiVec3 kVelocityA(kSpeed(kRandom), kSpeed(kRandom), kSpeed(kRandom));
        const NiVec3 kVelocityB(kSpeed(kRandom), kSpeed(kRandom), kSpeed(kRandom));
        bool bFclTouch = false;
        for (int iSample = 0; iSample <= 64 && !bFclTouch; ++iSample) {
            const float t = iSample / 64.0f;
            // Works on copies of the shapes; the engine calls below need the boxes at their
            // starting places along with the velocities.
            NiBoxShape kMovedA = kA.GetBox(), kMovedB = kB.GetBox();
            kMovedA.m_kCenter += t * kVelocityA;
            kMovedB.m_kCenter += t * kVelocityB;
            FclBox kFclA(kMovedA), kFclB(kMovedB);
            fcl::CollisionRequestd kRequest;
            fcl::CollisionResultd kResult;
            bFclTouch = fcl::collide(&kFclA.m_kObject, &kFclB.m_kObject, kRequest, kResult) > 0;
        }
        // Without a sampled contact nothing is known for certain, so the case is passed over and
        // not counted as apart.
        if (!bFclTouch)
            continue;
        ++iTouching;
        EXPECT_TRUE(NiBoxBoxPairs::BoxBoxTest(1.0f, kA, kVelocityA, kB, kVelocityB)) << iCase;
        float fTime = -1;
        NiVec3 kPoint, kNormal0, kNormal1;
        ASSERT_TRUE(NiBoxBoxPairs::BoxBoxFind(1.0f, kA, kVelocityA, kB, kVelocityB, fTime, kPoint, true, kNormal0,
                                              kNormal1))
            << iCase;
        EXPECT_GE(fTime, 0.0f);
        EXPECT_LE(fTime, 1.0f);
        EXPECT_TRUE(IsFinite(kPoint));
    }
    // Random boxes often miss one another, so this makes sure that enough real contacts were
    // checked.
    EXPECT_GT(iTouching, 20);
}

}  // namespace
