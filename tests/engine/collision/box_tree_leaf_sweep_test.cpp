/*
 * Tests the steps behind sweeping one triangle against another: when and where a moving edge
 * passes through a plane, how a point weighs against a triangle's corners, and whether the edges
 * of a moving triangle enter a fixed one within a step. A crossing is a time interval with a point
 * at either end, and the sign of the weights tells inside from outside. Tables drive the first two
 * tests; the last uses hand-made triangles with times that can be checked on paper.
 */
#include <gtest/gtest.h>

#include "engine/collision/tree/ni_box_tree_leaf.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

const NiVec3 kUp(0, 0, 1);

}  // namespace

TEST(BoxTreeLeafSweep, EdgePlaneCrossingEvents)
{
    struct Case {
        const char* m_pcName;
        NiVec3 m_kE0, m_kE1, m_kVelocity;
        bool m_bCrosses;
        float m_fTimeA, m_fTimeB;
        NiVec3 m_kPointA, m_kPointB;
    };
    // The plane is z = 0. With one end falling first, z = 1 at speed 2 arrives at 0.5, but z = 3
    // would need 1.5, so the interval is cut at the end of the step. There the ends stand at -1
    // and 1, which puts the crossing at x = 0.5.
    const Case akCases[] = {
        {"in the plane at the start", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, true, 0, 0, {0, 0, 0}, {1, 0, 0}},
        {"falling flat onto it", {0, 0, 2}, {1, 0, 2}, {0, 0, -4}, true, 0.5f, 0.5f, {0, 0, 0}, {1, 0, 0}},
        {"one end falling first", {0, 0, 1}, {1, 0, 3}, {0, 0, -2}, true, 0.5f, 1.0f, {0, 0, 0}, {0.5f, 0, 0}},
        {"standing through it", {0, 0, -1}, {2, 0, 1}, {0, 0, 0}, true, 0, 1, {1, 0, 0}, {1, 0, 0}},
        {"one end sliding in it", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, true, 0, 1, {0, 0, 0}, {1, 0, 0}},
        {"falling short", {0, 0, 2}, {1, 0, 3}, {0, 0, -1}, false, 0, 0, {}, {}},
        {"rising away", {0, 0, 1}, {1, 0, 1}, {0, 0, 1}, false, 0, 0, {}, {}},
    };
    for (const Case& kCase : akCases) {
        // No case expects -1, so a time left unwritten fails.
        float fTimeA = -1, fTimeB = -1;
        NiVec3 kPointA, kPointB;
        const bool bCrosses = NiBoxTreeLeaf::EdgePlaneCrossing(1.0f, kUp, 0.0f, kCase.m_kVelocity, kCase.m_kE0,
                                                               kCase.m_kE1, fTimeA, kPointA, fTimeB, kPointB);
        ASSERT_EQ(bCrosses, kCase.m_bCrosses) << kCase.m_pcName;
        if (!bCrosses)
            continue;
        EXPECT_NEAR(fTimeA, kCase.m_fTimeA, 1e-6f) << kCase.m_pcName;
        EXPECT_NEAR(fTimeB, kCase.m_fTimeB, 1e-6f) << kCase.m_pcName;
        EXPECT_LE(fTimeA, fTimeB) << kCase.m_pcName;
        ExpectNear(kPointA, kCase.m_kPointA);
        ExpectNear(kPointB, kCase.m_kPointB);
    }
}

TEST(BoxTreeLeafSweep, BarycentricWeights)
{
    const NiVec3 kQ0(0, 0, 0), kQ1(2, 0, 0), kQ2(0, 2, 0);
    struct Case {
        NiVec3 m_kX;
        float m_afWeight[3];
    };
    // The weights sum to 1 and aren't clamped: x = -1 is -0.5 of the way to kQ1, which leaves 1.5
    // for kQ0.
    const Case akCases[] = {
        {{0, 0, 0}, {1, 0, 0}},     {{2, 0, 0}, {0, 1, 0}},  {{0, 2, 0}, {0, 0, 1}},
        {{0.5f, 0.5f, 0}, {0.5f, 0.25f, 0.25f}}, {{-1, 0, 0}, {1.5f, -0.5f, 0}},
    };
    for (const Case& kCase : akCases) {
        float afWeight[3];
        NiBoxTreeLeaf::Barycentric(kQ0, kQ1, kQ2, kCase.m_kX, afWeight);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(afWeight[i], kCase.m_afWeight[i], 1e-6f);
    }
}

TEST(BoxTreeLeafSweep, EdgesAgainstATriangle)
{
    const NiVec3 akFloor[3] = {{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}};
    // A small triangle whose lowest vertex comes down inside the floor.
    const NiVec3 akDown[3] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 2}};
    // Set again before each call so that an earlier result can't carry over.
    float fTime = 1e30f;
    NiVec3 kPoint;
    ASSERT_TRUE(NiBoxTreeLeaf::EdgesAgainstTriangle(akDown, akFloor, {0, 0, -2}, 1.0f, fTime, kPoint));
    EXPECT_NEAR(fTime, 0.5f, 1e-6f);
    ExpectNear(kPoint, {0, 0, 0});

    // Coming down beside the floor: the crossing points stay outside it.
    const NiVec3 akBeside[3] = {{5, 5, 1}, {6, 5, 2}, {5, 6, 2}};
    fTime = 1e30f;
    EXPECT_FALSE(NiBoxTreeLeaf::EdgesAgainstTriangle(akBeside, akFloor, {0, 0, -2}, 1.0f, fTime, kPoint));

    // Sliding in from the side: the path of the crossing enters the floor
    // through its edge at the time it reaches it.
    const NiVec3 akSliding[3] = {{-4, 0, -1}, {-4, 0, 1}, {-5, 0, 0}};
    fTime = 1e30f;
    // On y = 0 the floor's left edge, from (-2, -2) to (0, 2), lies at x = -1. The crossing starts
    // at x = -4 and needs 3 / 4 = 0.75 to get there.
    ASSERT_TRUE(NiBoxTreeLeaf::EdgesAgainstTriangle(akSliding, akFloor, {4, 0, 0}, 1.0f, fTime, kPoint));
    EXPECT_NEAR(fTime, 0.75f, 1e-5f);
    ExpectNear(kPoint, {-1, 0, 0});

    // A degenerate floor is never entered.
    const NiVec3 akLine[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    fTime = 1e30f;
    // The lowest vertex of akDown would land on (0, 0, 0), an end of this line, so it is the
    // missing area and not the position that rules out a hit.
    EXPECT_FALSE(NiBoxTreeLeaf::EdgesAgainstTriangle(akDown, akLine, {0, 0, -2}, 1.0f, fTime, kPoint));
}
