/*
 * Checks capsules against spheres, other capsules and triangles, after a first test of the stored
 * shape and its placement. Tables name the expected answers of the yes-or-no test and the contact
 * search separately, because the two differ for a pair that merely touches at rest. CheckTable
 * runs the sphere and capsule table, while the triangle test has a loop of its own. The last test
 * compares static answers with distances from FCL on random pairs, using the conversions in
 * capsule_reference_support.h.
 */
#include <gtest/gtest.h>

#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "tests/engine/collision/capsule_reference_support.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(CapsuleVolume, ShapeValuesAndPlacement)
{
    // Without arguments the core has no length, which leaves a sphere of radius 1.
    const NiCapsuleBV kDefault;
    EXPECT_EQ(kDefault.GetSegment().m_kDirection, NiVec3::ZERO);
    EXPECT_EQ(kDefault.GetRadius(), 1.0f);
    // The extent runs from the centre to the tip of the cap, radius included. The core therefore
    // reaches 3 - 1 = 2 to either side, stored as a start point and a full-length direction of 4.
    const NiCapsuleBV kLong(1.0f, 3.0f, {0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(kLong.GetSegment().m_kOrigin, NiVec3(-2, 0, 0));
    EXPECT_EQ(kLong.GetSegment().m_kDirection, NiVec3(4, 0, 0));

    NiXform kXform;
    kXform.m_kTranslate = {0, 0, 1};
    kXform.m_fScale = 2.0f;
    const std::unique_ptr<NiBoundingVolume> spWorld = PlacedCopy(kLong, kXform);
    const auto& kWorld = static_cast<const NiCapsuleBV&>(*spWorld);
    // Scale applies before the translation: -2 * 2 = -4 along x, then 1 is added along z. The
    // radius doubles as well.
    EXPECT_EQ(kWorld.GetSegment().m_kOrigin, NiVec3(-4, 0, 1));
    EXPECT_EQ(kWorld.GetRadius(), 2.0f);
    std::unique_ptr<NiBoundingVolume> spClone(kLong.Clone());
    EXPECT_TRUE(spClone->IsEqual(kLong));
    EXPECT_FALSE(spWorld->IsEqual(kLong));
    spWorld->Copy(kLong);
    EXPECT_TRUE(spWorld->IsEqual(kLong));
}

// The volumes are held by pointer, so they have to outlive the table. m_bTest and m_bFind are the
// expected answers of the yes-or-no test and of the contact search.
struct PairCase {
    const char* m_pcName;
    const NiBoundingVolume* m_pkA;
    NiVec3 m_kVelocityA;
    const NiBoundingVolume* m_pkB;
    NiVec3 m_kVelocityB;
    bool m_bTest;
    bool m_bFind;
};

// Both answers are compared for each case, but time, point and normal only after a reported
// contact. The names go into the messages because the loop would otherwise hide which case failed.
void CheckTable(const PairCase* pkCases, size_t uiCount)
{
    for (size_t i = 0; i < uiCount; ++i) {
        const PairCase& kCase = pkCases[i];
        const PairReport kReport = ReportPair(*kCase.m_pkA, kCase.m_kVelocityA, *kCase.m_pkB, kCase.m_kVelocityB);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTest) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bFind) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f) << kCase.m_pcName;
            EXPECT_LE(kReport.m_fTime, 1.0f) << kCase.m_pcName;
            EXPECT_NE(kReport.m_kPoint, NiVec3(99, 99, 99)) << kCase.m_pcName;
            EXPECT_NEAR(kReport.m_kNormalA.Length(), 1.0f, 1e-4f) << kCase.m_pcName;
        }
    }
}

TEST(CapsulePairs, SphereAndCapsuleTables)
{
    const NiCapsuleBV kRod(1.0f, 5.0f, {0, 0, 0}, {1, 0, 0});  // core from -4 to 4 along x
    // The distance to the core is 2, exactly the sum of the radii. At rest this counts as touching
    // for the test, but the search reports no contact.
    const NiSphereBV kResting(1.0f, {0, 2, 0});
    const NiSphereBV kAbove(1.0f, {0, 4, 0});
    const NiSphereBV kInside(1.0f, {3, 0.5f, 0});
    const NiSphereBV kFar(1.0f, {0, 10, 0});
    const NiCapsuleBV kCrossing(0.5f, 3.0f, {0, 0, 0}, {0, 1, 0});
    // The cores are 3 apart and the radii sum to 1.5, so closing at speed 2 makes contact at 0.75,
    // while at rest the pair stays apart.
    const NiCapsuleBV kParallel(0.5f, 3.0f, {0, 3, 0}, {1, 0, 0});
    // Extent equal to radius leaves a core of zero length, so this capsule behaves like a sphere
    // although it has an axis.
    const NiCapsuleBV kPoint(1.0f, 1.0f, {0, 4, 0}, {1, 0, 0});
    const PairCase akCases[] = {
        {"sphere resting on the side", &kRod, {}, &kResting, {}, true, false},
        {"sphere falling onto the middle", &kRod, {}, &kAbove, {0, -3, 0}, true, true},
        {"sphere overlapping at the start", &kRod, {}, &kInside, {}, true, true},
        {"sphere falling short", &kRod, {}, &kFar, {0, -3, 0}, false, false},
        {"sphere grazing the cap", &kRod, {}, NiBoundingVolume::WrapSphere(NiSphere({6, 1, 0}, 1.0f)), {-1, 0, 0}, true, true},
        {"sphere first", &kAbove, {0, -3, 0}, &kRod, {}, true, true},
        {"crossing capsules at rest", &kRod, {}, &kCrossing, {}, true, true},
        {"parallel capsules closing", &kRod, {}, &kParallel, {0, -2, 0}, true, true},
        {"parallel capsules apart", &kRod, {}, &kParallel, {}, false, false},
        {"degenerate capsule falling", &kRod, {}, &kPoint, {0, -3, 0}, true, true},
    };
    CheckTable(akCases, sizeof(akCases) / sizeof(akCases[0]));

    // Crossing cores at rest: normal +z for the first, -z for the second.
    float fTime;
    NiVec3 kPointOut, kNormalA, kNormalB;
    // The cores meet at the origin, so the line between their closest points has no direction to
    // offer; z is perpendicular to both axes.
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kRod, {}, kCrossing, {}, fTime, kPointOut, true, kNormalA, kNormalB));
    EXPECT_EQ(kNormalA, NiVec3(0, 0, 1));
    EXPECT_EQ(kNormalB, NiVec3(0, 0, -1));
    // Falling onto the middle, beyond both end probes: a time inside the step
    // near the true one (contact at y = 2, after 2/3 of the step).
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kRod, {}, kAbove, {0, -3, 0}, fTime, kPointOut, true, kNormalA,
                                           kNormalB));
    // The tolerance accepts times from about 0.604 to 0.729, so an approximate search passes but
    // the start or end of the step doesn't.
    EXPECT_NEAR(fTime, 2.0f / 3.0f, 1.0f / 16.0f);
    EXPECT_NEAR(kNormalA.y, 1.0f, 1e-4f);
}

TEST(CapsulePairs, TriangleTable)
{
    const NiVec3 kP0(-5, -5, 0), kP1(5, -5, 0), kP2(0, 5, 0);
    struct Case {
        const char* m_pcName;
        NiCapsuleBV m_kCapsule;
        NiVec3 m_kVelocity;
        bool m_bTest;
        bool m_bFind;
    };
    // The standing capsule's lowest point is at 3 - 2 = 1, which a speed of 3 reaches after a
    // third of the step; from z = 6 it still hangs at 1 when the step ends. The one lying on the
    // face touches exactly, and here the search does report it, unlike the sphere resting on the
    // rod.
    const Case akCases[] = {
        {"lying on the face", {0.5f, 2.0f, {0, 0, 0.5f}, {1, 0, 0}}, {}, true, true},
        {"standing above, falling", {0.5f, 2.0f, {0, 0, 3}, {0, 0, 1}}, {0, 0, -3}, true, true},
        {"falling short", {0.5f, 2.0f, {0, 0, 6}, {0, 0, 1}}, {0, 0, -3}, false, false},
        {"hardly moving", {0.5f, 2.0f, {0, 0, 3}, {0, 0, 1}}, {0, 0, -0.001f}, false, false},
        {"beside the triangle", {0.5f, 2.0f, {20, 0, 0}, {0, 0, 1}}, {}, false, false},
    };
    for (const Case& kCase : akCases) {
        const PairReport kReport = ReportTriangle(kCase.m_kCapsule, kCase.m_kVelocity, kP0, kP1, kP2, {});
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTest) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bFind) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f);
            EXPECT_LE(kReport.m_fTime, 1.0f);
            // The second normal belongs to the triangle: (kP1 - kP0) x (kP2 - kP0) points along
            // +z. The contact point has to lie in the triangle's plane.
            EXPECT_EQ(kReport.m_kNormalB, NiVec3(0, 0, 1));
            EXPECT_NEAR(kReport.m_kPoint.z, 0.0f, 1e-5f);
        }
    }
}

TEST(CapsulePairs, StaticContactAgreesWithFclDistances)
{
    std::mt19937 kRandom(23);
    std::uniform_real_distribution<float> kCoord(-4.0f, 4.0f);
    std::uniform_real_distribution<float> kSize(0.3f, 1.5f);
    int iCompared = 0;
    for (int iCase = 0; iCase < 300; ++iCase) {
        const float fRadiusA = kSize(kRandom), fRadiusB = kSize(kRandom);
        // Adding a positive size to the radius keeps the extent above it, so the core always has
        // some length.
        const NiCapsuleBV kA(fRadiusA, fRadiusA + kSize(kRandom), {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)},
                             RandomUnit(kRandom));
        const NiCapsuleBV kB(fRadiusB, fRadiusB + kSize(kRandom), {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)},
                             RandomUnit(kRandom));
        fcl::CollisionObjectd kObjectA(FclCapsule(kA), CapsulePose(kA));
        fcl::CollisionObjectd kObjectB(FclCapsule(kB), CapsulePose(kB));
        fcl::DistanceRequestd kRequest;
        fcl::DistanceResultd kResult;
        const double dDistance = fcl::distance(&kObjectA, &kObjectB, kRequest, kResult);
        // Near zero the float code and the double reference may round to different sides, so such
        // pairs say nothing about correctness.
        if (std::fabs(dDistance) < 1e-3)
            continue;
        ++iCompared;
        // A step of 0 leaves only the overlap at rest, which the reference reports as a negative
        // distance.
        EXPECT_EQ(NiBoundingVolume::TestPair(0.0f, kA, {}, kB, {}), dDistance < 0.0) << iCase << " " << dDistance;

        const NiSphereBV kSphere(fRadiusB, kB.GetCenter());
        // The sphere takes over the second capsule's radius and centre. The rotation in the pose
        // makes no difference to a sphere.
        fcl::CollisionObjectd kSphereObject(std::make_shared<fcl::Sphered>(fRadiusB), CapsulePose(kB));
        fcl::DistanceResultd kSphereResult;
        const double dSphere = fcl::distance(&kObjectA, &kSphereObject, kRequest, kSphereResult);
        if (std::fabs(dSphere) > 1e-3) {
            EXPECT_EQ(NiBoundingVolume::TestPair(0.0f, kA, {}, kSphere, {}), dSphere < 0.0) << iCase;
        }
    }
    // Guards against the skip above emptying the test: at least 251 of the 300 pairs must have
    // been compared.
    EXPECT_GT(iCompared, 250);
}

}  // namespace
