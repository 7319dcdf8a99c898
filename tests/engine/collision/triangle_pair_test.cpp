#include <gtest/gtest.h>

#include "engine/collision/pairs/ni_triangle_pair_test.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

struct Outcome {
    bool m_bHit = false;
    float m_fTime = -1.0f;
    NiVec3 m_kPoint{7, 7, 7};
    NiVec3 m_kNormal0;
    NiVec3 m_kNormal1;
};

Outcome FindPair(const NiVec3 (&akP)[3], const NiVec3& kVel0, const NiVec3 (&akQ)[3], const NiVec3& kVel1,
            float fTMax = 1.0f)
{
    const NiVec3* apkP[3] = {&akP[0], &akP[1], &akP[2]};
    const NiVec3* apkQ[3] = {&akQ[0], &akQ[1], &akQ[2]};
    NiTrianglePairTest kTest(apkP, kVel0, apkQ, kVel1);
    Outcome kOut;
    kOut.m_bHit = kTest.Find(fTMax, kOut.m_fTime, kOut.m_kPoint, true, kOut.m_kNormal0, kOut.m_kNormal1);
    return kOut;
}

// Contact points and normals of the pair come within this.
constexpr float kPairTolerance = 1e-4f;

// A large triangle in the plane z = 0, facing up.
const NiVec3 kFloor[3] = {{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}};

}  // namespace

TEST(TrianglePair, ApartAtRestMiss)
{
    const NiVec3 akQ[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    const Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, NiVec3::ZERO);
    EXPECT_FALSE(kOut.m_bHit);
    EXPECT_EQ(kOut.m_fTime, -1.0f);
    ExpectNear(kOut.m_kPoint, {7, 7, 7}, kPairTolerance);
}

TEST(TrianglePair, GapNotClosedWithinTheStepMisses)
{
    const NiVec3 akQ[3] = {{0, 0, 2}, {1, 0, 3}, {0, 1, 3}};
    EXPECT_FALSE(FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -1.9f}).m_bHit);
    EXPECT_TRUE(FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -2.1f}).m_bHit);
    // A shorter step leaves the same approach short of contact.
    EXPECT_FALSE(FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -2.1f}, 0.5f).m_bHit);
}

TEST(TrianglePair, IntersectingAtTheStartGivesACentroid)
{
    // Triangle 1 stands through the floor; the larger floor normal puts the
    // point at triangle 1's centroid.
    const NiVec3 akQ[3] = {{0, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, NiVec3::ZERO);
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_EQ(kOut.m_fTime, 0.0f);
    ExpectNear(kOut.m_kPoint, {0, 0, 1.0f / 3.0f}, kPairTolerance);
    ExpectNear(kOut.m_kNormal0, {0, 0, 1}, kPairTolerance);

    // Swapped, triangle 0 is the small one: |F1|^2 >= |F0|^2 takes its own.
    const NiVec3 akFloor[3] = {kFloor[0], kFloor[1], kFloor[2]};
    kOut = FindPair(akQ, NiVec3::ZERO, akFloor, NiVec3::ZERO);
    ASSERT_TRUE(kOut.m_bHit);
    ExpectNear(kOut.m_kPoint, {0, 0, 1.0f / 3.0f}, kPairTolerance);
}

TEST(TrianglePair, VertexApproachingTheFace)
{
    const NiVec3 akQ[3] = {{0.5f, 0.25f, 2}, {1, 0, 3}, {0, 1, 3}};
    const Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -4});
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 0.5f, 1e-6f);
    ExpectNear(kOut.m_kPoint, {0.5f, 0.25f, 0}, kPairTolerance);
    ExpectNear(kOut.m_kNormal0, {0, 0, 1}, kPairTolerance);
}

TEST(TrianglePair, BothMovingMeetAtTheSamePoint)
{
    // The floor rises at 1 while the vertex falls at 3: they meet after
    // 0.5 at height 0.5.
    const NiVec3 akQ[3] = {{0.5f, 0.25f, 2}, {1, 0, 3}, {0, 1, 3}};
    const Outcome kOut = FindPair(kFloor, {0, 0, 1}, akQ, {0, 0, -3});
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 0.5f, 1e-6f);
    ExpectNear(kOut.m_kPoint, {0.5f, 0.25f, 0.5f}, kPairTolerance);
}

TEST(TrianglePair, ParallelFacesTouchAtAVertexInside)
{
    const NiVec3 akQ[3] = {{1, 1, 2}, {2, 1, 2}, {1, 2, 2}};
    const Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -4});
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 0.5f, 1e-6f);
    ExpectNear(kOut.m_kPoint, {1, 1, 0}, kPairTolerance);
    ExpectNear(kOut.m_kNormal1, {0, 0, 1}, kPairTolerance);
}

TEST(TrianglePair, ParallelFacesSideBySideMiss)
{
    // Coming down next to the floor, never over it.
    const NiVec3 akQ[3] = {{20, 0, 2}, {21, 0, 2}, {20, 1, 2}};
    EXPECT_FALSE(FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -4}).m_bHit);
}

TEST(TrianglePair, ParallelFacesSlidingInAtTheSameTime)
{
    // Triangle 1 falls and slides; it is over the floor when it reaches the
    // plane, so the in-plane axes pass at that time.
    const NiVec3 akQ[3] = {{12, 0, 2}, {13, 0, 2}, {12, 1, 2}};
    const Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, {-20, 0, -4});
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 0.5f, 1e-6f);
    ExpectNear(kOut.m_kPoint, {2, 0, 0}, kPairTolerance);
}

TEST(TrianglePair, CrossingEdgesMeetOnTriangleZerosEdge)
{
    const NiVec3 akP[3] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -2}};
    const NiVec3 akQ[3] = {{0.25f, -1, 3}, {0.25f, 1, 3}, {0.25f, 0, 5}};
    const Outcome kOut = FindPair(akP, NiVec3::ZERO, akQ, {0, 0, -6});
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 0.5f, 1e-6f);
    ExpectNear(kOut.m_kPoint, {0.25f, 0, 0}, kPairTolerance);
}

TEST(TrianglePair, CrossingEdgesThatPassBesideMiss)
{
    // Triangle 1's lower edge ends before reaching triangle 0's top edge.
    const NiVec3 akP[3] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -2}};
    const NiVec3 akQ[3] = {{0, 0.5f, 3}, {0, 2, 3}, {0, 1, 5}};
    EXPECT_FALSE(FindPair(akP, NiVec3::ZERO, akQ, {0, 0, -6}).m_bHit);
}

TEST(TrianglePair, EdgeAgainstFace)
{
    // A triangle with its lower edge horizontal falls onto the floor.
    const NiVec3 akQ[3] = {{0, 0, 1}, {2, 0, 1}, {1, 0, 3}};
    const Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -2});
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 0.5f, 1e-6f);
    EXPECT_NEAR(kOut.m_kPoint.z, 0.0f, 1e-5f);
    EXPECT_GE(kOut.m_kPoint.x, -1e-5f);
    EXPECT_LE(kOut.m_kPoint.x, 2.0f + 1e-5f);
}

TEST(TrianglePair, TimeScalesWithTheStep)
{
    const NiVec3 akQ[3] = {{0.5f, 0.25f, 2}, {1, 0, 3}, {0, 1, 3}};
    const Outcome kOut = FindPair(kFloor, NiVec3::ZERO, akQ, {0, 0, -0.4f}, 10.0f);
    ASSERT_TRUE(kOut.m_bHit);
    EXPECT_NEAR(kOut.m_fTime, 5.0f, 1e-5f);
}
