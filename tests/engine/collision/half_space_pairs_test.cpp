/*
 * Checks how a half-space volume stores and places its plane, then how it collides with spheres,
 * capsules, other half-spaces, a union and triangles. The solid is the side the normal points to,
 * where the dot product of normal and point is at least the plane constant. The tables run through
 * ReportPair and ReportTriangle over a step of one, so a velocity is also the distance moved.
 * Times are those of first contact, unlike in the lozenge against sphere or capsule tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/collision/volume/ni_union_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(HalfSpaceVolume, PlaneValues)
{
    const NiHalfSpaceBV kDefault;
    EXPECT_EQ(kDefault.GetPlane().m_kNormal, NiVec3(0, 1, 0));
    EXPECT_EQ(kDefault.GetPlane().m_fConstant, 0.0f);
    // The normal is brought to unit length first and the constant is its dot product with the
    // point: (0, 1, 0) with (3, 2, 0) gives 2.
    const NiHalfSpaceBV kRaised({3, 2, 0}, {0, 4, 0});
    EXPECT_EQ(kRaised.GetPlane().m_kNormal, NiVec3(0, 1, 0));
    EXPECT_EQ(kRaised.GetPlane().m_fConstant, 2.0f);

    // A zero normal keeps a valid plane.
    const NiHalfSpaceBV kZero({1, 1, 1}, {0, 0, 0});
    EXPECT_EQ(kZero.GetPlane().m_kNormal, NiVec3(0, 1, 0));
    NiHalfSpaceBV kKept({0, 0, 0}, {1, 0, 0});
    // A plane with a zero normal is refused, and the former normal stays.
    kKept.SetPlane(NiPlaneEq(NiVec3::ZERO, 5.0f));
    EXPECT_EQ(kKept.GetPlane().m_kNormal, NiVec3(1, 0, 0));

    // Placement moves the plane, never the anchor point.
    NiXform kXform;
    kXform.m_kTranslate = {0, 3, 0};
    kXform.m_fScale = 2.0f;
    const std::unique_ptr<NiBoundingVolume> spWorld = PlacedCopy(kRaised, kXform);
    const auto& kWorld = static_cast<const NiHalfSpaceBV&>(*spWorld);
    // Scale applies before translation: 2 * 2 + 3 = 7.
    EXPECT_EQ(kWorld.GetPlane().m_fConstant, 7.0f);
    // The placed copy starts from Create and keeps that volume's own centre at the origin, whereas
    // Clone below carries over (3, 2, 0).
    EXPECT_EQ(kWorld.GetCenter(), NiVec3(0, 0, 0));
    std::unique_ptr<NiBoundingVolume> spClone(kRaised.Clone());
    EXPECT_TRUE(spClone->IsEqual(kRaised));
    EXPECT_EQ(static_cast<const NiHalfSpaceBV&>(*spClone).GetCenter(), NiVec3(3, 2, 0));
}

// One row of the pair table. Time and point count only for rows that touch, and of the point only
// x and y are compared.
struct Case {
    const char* m_pcName;
    const NiBoundingVolume* m_pkA;
    NiVec3 m_kVelocityA;
    const NiBoundingVolume* m_pkB;
    NiVec3 m_kVelocityB;
    bool m_bTouch;
    float m_fTime;
    NiVec3 m_kPoint;
};

TEST(HalfSpacePairs, VolumeTable)
{
    const NiHalfSpaceBV kGround;                     // y >= 0
    const NiHalfSpaceBV kCeiling({0, 1, 0}, {0, -1, 0});  // y <= 1
    const NiHalfSpaceBV kHigh({0, 2, 0}, {0, 1, 0});      // y >= 2
    const NiHalfSpaceBV kSlope({0, 0, 0}, {1, 1, 0});
    // The top of kTouching is at y = 0 exactly, and mere contact counts as touching. The top of
    // kBelow is at -0.5.
    const NiSphereBV kTouching(1.0f, {0, -1, 0});
    const NiSphereBV kBelow(1.0f, {0, -1.5f, 0});
    // A capsule's second number is its half length with the round cap included: kHanging ends at
    // -4 + 2 = -2. Lying flat, only the radius counts, so the top of kFlat is at -1.5.
    const NiCapsuleBV kCrossing(0.5f, 2.0f, {0, 0, 0}, {0, 1, 0});
    const NiCapsuleBV kHanging(0.5f, 2.0f, {0, -4, 0}, {0, 1, 0});
    const NiCapsuleBV kFlat(0.5f, 2.0f, {0, -2, 0}, {1, 0, 0});
    // Time is gap over closing speed. The sphere 0.5 below arrives at 1.0 with speed 0.5, which
    // still counts, but with speed 0.4 it stops 0.1 short. The hanging capsule needs 2 / 4 = 0.5
    // and the flat one 1.5 / 2 = 0.75. When the ground itself sinks, the point is where the plane
    // has got to, y = -0.5. Planes that are not parallel always cross, so the oblique row touches
    // at time 0 without motion.
    const Case akCases[] = {
        {"sphere touching", &kGround, {}, &kTouching, {}, true, 0.0f, {0, 0, 0}},
        {"sphere below", &kGround, {}, &kBelow, {}, false, 0, {}},
        {"sphere rising in time", &kGround, {}, &kBelow, {0, 0.5f, 0}, true, 1.0f, {0, 0, 0}},
        {"sphere rising too slowly", &kGround, {}, &kBelow, {0, 0.4f, 0}, false, 0, {}},
        {"ground sinking onto the sphere", &kGround, {0, -1, 0}, &kBelow, {}, true, 0.5f, {0, -0.5f, 0}},
        {"capsule crossing the plane", &kGround, {}, &kCrossing, {}, true, 0.0f, {0, 0, 0}},
        {"capsule rising end first", &kGround, {}, &kHanging, {0, 4, 0}, true, 0.5f, {0, 0, 0}},
        {"flat capsule rising", &kGround, {}, &kFlat, {0, 2, 0}, true, 0.75f, {0, 0, 0}},
        {"flat capsule falling", &kGround, {}, &kFlat, {0, -2, 0}, false, 0, {}},
        {"opposite overlapping", &kGround, {}, &kCeiling, {}, true, 0.0f, {0, 1, 0}},
        {"opposite approaching", &kHigh, {}, &kCeiling, {0, 2, 0}, true, 0.5f, {0, 2, 0}},
        {"opposite apart", &kHigh, {}, &kCeiling, {}, false, 0, {}},
        {"oblique planes", &kGround, {}, &kSlope, {}, true, 0.0f, {0, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        const PairReport kReport = ReportPair(*kCase.m_pkA, kCase.m_kVelocityA, *kCase.m_pkB, kCase.m_kVelocityB);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        // A wrong answer ends the whole test here, so later rows are not reached.
        ASSERT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_FLOAT_EQ(kReport.m_fTime, kCase.m_fTime) << kCase.m_pcName;
            EXPECT_NEAR(kReport.m_kPoint.x, kCase.m_kPoint.x, 1e-5f) << kCase.m_pcName;
            EXPECT_NEAR(kReport.m_kPoint.y, kCase.m_kPoint.y, 1e-5f) << kCase.m_pcName;
        }
    }
    // The other volume first: the half-space's row answers, normals follow.
    float fTime;
    NiVec3 kPoint, kNormalSphere, kNormalGround;
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kTouching, {}, kGround, {}, fTime, kPoint, true, kNormalSphere,
                                           kNormalGround));
    // Each normal points from its own volume towards the other, so the ground's is the reverse of
    // its plane normal.
    EXPECT_EQ(kNormalSphere, NiVec3(0, 1, 0));
    EXPECT_EQ(kNormalGround, NiVec3(0, -1, 0));
    // A union against a half-space is decided by the union's row.
    NiUnionBV kUnion;
    // The first child's top is at y = -4 and misses, the second's is at 0 and touches. The test
    // leaves the index of the touching child in the union.
    kUnion.AddChild(new NiSphereBV(1.0f, {0, -5, 0}));
    kUnion.AddChild(new NiSphereBV(1.0f, {0, -1, 0}));
    EXPECT_TRUE(NiBoundingVolume::TestPair(1.0f, kGround, {}, kUnion, {}));
    EXPECT_EQ(kUnion.GetHitIndex(), 1u);
}

TEST(HalfSpacePairs, TriangleTable)
{
    const NiHalfSpaceBV kGround;
    struct TriangleCase {
        const char* m_pcName;
        NiVec3 m_kP0, m_kP1, m_kP2, m_kVelocity;
        bool m_bTouch;
        float m_fTime;
        NiVec3 m_kPoint;
    };
    // The point is the first vertex inside in argument order, not the deepest: the first row
    // reports the vertex at 0.5 although the third is at 1. With no vertex inside, the highest one
    // decides the time: from -1 at speed 2 it arrives at 0.5, while from -2 at speed 1 it gets no
    // further than -1.
    const TriangleCase akCases[] = {
        {"second vertex inside", {0, -1, 0}, {1, 0.5f, 0}, {2, 1, 0}, {}, true, 0.0f, {1, 0.5f, 0}},
        {"below, rising", {0, -1, 0}, {1, -2, 0}, {2, -3, 0}, {0, 2, 0}, true, 0.5f, {0, 0, 0}},
        {"below, falling", {0, -1, 0}, {1, -2, 0}, {2, -3, 0}, {0, -2, 0}, false, 0, {}},
        {"below, rising too slowly", {0, -3, 0}, {1, -2, 0}, {2, -3, 0}, {0, 1, 0}, false, 0, {}},
    };
    for (const TriangleCase& kCase : akCases) {
        const PairReport kReport = ReportTriangle(kGround, {}, kCase.m_kP0, kCase.m_kP1, kCase.m_kP2, kCase.m_kVelocity);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        ASSERT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_FLOAT_EQ(kReport.m_fTime, kCase.m_fTime) << kCase.m_pcName;
            EXPECT_EQ(kReport.m_kPoint, kCase.m_kPoint) << kCase.m_pcName;
            EXPECT_EQ(kReport.m_kNormalB, NiVec3(0, 1, 0));
        }
    }
}

}  // namespace
