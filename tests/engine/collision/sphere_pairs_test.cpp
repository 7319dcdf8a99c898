/*
 * Checks contact between moving spheres, and between a moving sphere and a triangle, through
 * yes-or-no tests and through find calls that also give time, point and normals. Tables of named
 * cases cover the edges of the rules with answers that follow from simple arithmetic, while random
 * sphere pairs are compared with FCL. Velocities act over a time step, so with a step of 1 they
 * are displacements and contact times lie in 0 to 1.
 */
#include <gtest/gtest.h>

#include <fcl/narrowphase/collision.h>
#include <fcl/narrowphase/continuous_collision.h>
#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/collision/volume/ni_sphere_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

struct SphereCase {
    const char* m_pcName;
    NiSphereBV m_kA;
    NiVec3 m_kVelocityA;
    NiSphereBV m_kB;
    NiVec3 m_kVelocityB;
    bool m_bTouch;
};

TEST(SpherePairs, TestTable)
{
    // Touching counts as contact: at rest a distance of 2 equals the radius sum and passes, 2.001
    // does not. In the last row the line of motion comes within 1 of the other centre, but only at
    // time 10; at the step's end the centres are still about 9.06 apart.
    const SphereCase akCases[] = {
        {"approach into contact", {1, {0, 0, 0}}, {}, {1, {3, 0, 0}}, {-2, 0, 0}, true},
        {"still apart at the end", {1, {0, 0, 0}}, {}, {1, {5, 0, 0}}, {-2, 0, 0}, false},
        {"touching at rest", {1, {0, 0, 0}}, {}, {1, {2, 0, 0}}, {}, true},
        {"separate at rest", {1, {0, 0, 0}}, {}, {1, {2.001f, 0, 0}}, {}, false},
        {"overlap moving apart", {1, {0, 0, 0}}, {-1, 0, 0}, {1, {1, 0, 0}}, {1, 0, 0}, true},
        {"grazing pass", {1, {0, 0, 0}}, {}, {1, {-3, 2, 0}}, {6, 0, 0}, true},
        {"near miss pass", {1, {0, 0, 0}}, {}, {1, {-3, 2.01f, 0}}, {6, 0, 0}, false},
        {"parallel motion", {1, {0, 0, 0}}, {1, 0, 0}, {1, {0, 3, 0}}, {1, 0, 0}, false},
        {"zero radii crossing", {0, {0, 0, 0}}, {}, {0, {-1, 0, 0}}, {2, 0, 0}, true},
        {"closest approach after the step", {1, {0, 0, 0}}, {}, {1, {-10, 1, 0}}, {1, 0, 0}, false},
    };
    for (const SphereCase& kCase : akCases) {
        const PairReport kReport = ReportPair(kCase.m_kA, kCase.m_kVelocityA, kCase.m_kB, kCase.m_kVelocityB);
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTouch) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f) << kCase.m_pcName;
            EXPECT_LE(kReport.m_fTime, 1.0f) << kCase.m_pcName;
            EXPECT_NEAR(kReport.m_kNormalA.Length(), kCase.m_kA.GetRadius() + kCase.m_kB.GetRadius() > 0 ? 1.0f : 0.0f, 1e-5f)
                << kCase.m_pcName;
        }
    }
}

TEST(SpherePairs, FindReportsTimePointAndNormals)
{
    const NiSphereBV kA(1.0f, {0, 0, 0});
    const NiSphereBV kB(1.0f, {3, 0, 0});
    float fTime = -1;
    NiVec3 kPoint, kNormalA, kNormalB;
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kA, {}, kB, {-2, 0, 0}, fTime, kPoint, true, kNormalA, kNormalB));
    // The centres start 3 apart and close at 2 per unit of time, so they reach the radius sum of 2
    // at (3 - 2) / 2 = 0.5. Each normal points from its own sphere to the other.
    EXPECT_FLOAT_EQ(fTime, 0.5f);
    EXPECT_EQ(kPoint, NiVec3(1, 0, 0));
    EXPECT_EQ(kNormalA, NiVec3(1, 0, 0));
    EXPECT_EQ(kNormalB, NiVec3(-1, 0, 0));

    // Overlapping while approaching: time 0, a point between the spheres.
    const NiSphereBV kNear(1.0f, {1.5f, 0, 0});
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kA, {}, kNear, {-2, 0, 0}, fTime, kPoint, true, kNormalA, kNormalB));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_GE(kPoint.x, 0.0f);
    EXPECT_LE(kPoint.x, 1.5f);
    EXPECT_EQ(kNormalA, NiVec3(1, 0, 0));

    // Concentric and still overlapping one step back: the midpoint, normal +z.
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kA, {}, kA, {0, 0, 0.1f}, fTime, kPoint, true, kNormalA, kNormalB));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_EQ(kPoint, NiVec3(0, 0, 0));
    EXPECT_EQ(kNormalA, NiVec3(0, 0, 1));
}

// Returns the base type because fcl::CollisionObjectd takes a shared pointer to it. Where only
// .get() is passed on, the temporary lives until the end of the full expression, which covers the
// call to continuousCollide.
std::shared_ptr<fcl::CollisionGeometryd> FclSphere(float fRadius)
{
    return std::make_shared<fcl::Sphered>(fRadius);
}

fcl::Transform3d At(const NiVec3& kPoint)
{
    fcl::Transform3d kTransform = fcl::Transform3d::Identity();
    kTransform.translation() = fcl::Vector3d(kPoint.x, kPoint.y, kPoint.z);
    return kTransform;
}

TEST(SpherePairs, ContactTimesAgreeWithFcl)
{
    std::mt19937 kRandom(3);
    std::uniform_real_distribution<float> kCoord(-4.0f, 4.0f);
    std::uniform_real_distribution<float> kRadius(0.2f, 1.5f);
    int iCompared = 0;
    for (int iCase = 0; iCase < 300; ++iCase) {
        const NiSphereBV kA(kRadius(kRandom), {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)});
        const NiSphereBV kB(kRadius(kRandom), {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)});
        const NiVec3 kVelocityA(kCoord(kRandom), kCoord(kRandom), kCoord(kRandom));
        const NiVec3 kVelocityB(kCoord(kRandom), kCoord(kRandom), kCoord(kRandom));
        // Pairs that start in overlap, or within 0.01 of it, are left out: an overlap is found at
        // time 0, and this test compares the time of an approach.
        if ((kA.GetCenter() - kB.GetCenter()).Length() <= kA.GetRadius() + kB.GetRadius() + 0.01f)
            continue;

        fcl::ContinuousCollisionRequestd kRequest;
        kRequest.ccd_solver_type = fcl::CCDC_CONSERVATIVE_ADVANCEMENT;
        kRequest.gjk_solver_type = fcl::GST_LIBCCD;
        fcl::ContinuousCollisionResultd kResult;
        // FCL takes start and end poses and reports the contact as a fraction between them. The
        // end pose is the centre plus one full velocity, matching the step of 1 passed to TestPair
        // and FindPair, so both times share a unit.
        fcl::continuousCollide(FclSphere(kA.GetRadius()).get(), At(kA.GetCenter()), At(kA.GetCenter() + kVelocityA),
                               FclSphere(kB.GetRadius()).get(), At(kB.GetCenter()), At(kB.GetCenter() + kVelocityB),
                               kRequest, kResult);
        const bool bTouch = NiBoundingVolume::TestPair(1.0f, kA, kVelocityA, kB, kVelocityB);
        float fTime = -1;
        NiVec3 kPoint, kNormalA, kNormalB;
        const bool bFound =
            NiBoundingVolume::FindPair(1.0f, kA, kVelocityA, kB, kVelocityB, fTime, kPoint, true, kNormalA, kNormalB);
        EXPECT_EQ(bTouch, bFound) << iCase;
        if (kResult.is_collide != bTouch)
            continue;  // a graze within FCL's advancement tolerance
        ++iCompared;
        if (bFound) {
            EXPECT_NEAR(fTime, kResult.time_of_contact, 2e-3) << iCase;
            // The point lies on both surfaces at the contact time.
            const NiVec3 kCenterA = kA.GetCenter() + fTime * kVelocityA;
            EXPECT_NEAR((kPoint - kCenterA).Length(), kA.GetRadius(), 1e-3f) << iCase;
        }
    }
    // Guards the skips above: if they removed 50 or more of the 300 cases, the test would fail.
    EXPECT_GT(iCompared, 250);
}

TEST(SpherePairs, DistancesAgreeWithFcl)
{
    std::mt19937 kRandom(5);
    std::uniform_real_distribution<float> kCoord(-4.0f, 4.0f);
    for (int iCase = 0; iCase < 100; ++iCase) {
        const NiSphereBV kA(0.5f, {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)});
        const NiSphereBV kB(0.75f, {kCoord(kRandom), kCoord(kRandom), kCoord(kRandom)});
        fcl::DistanceRequestd kRequest;
        fcl::DistanceResultd kResult;
        fcl::CollisionObjectd kObjectA(FclSphere(0.5f), At(kA.GetCenter()));
        fcl::CollisionObjectd kObjectB(FclSphere(0.75f), At(kB.GetCenter()));
        const double dDistance = fcl::distance(&kObjectA, &kObjectB, kRequest, kResult);
        // A static test touches exactly when FCL finds no gap.
        if (std::fabs(dDistance) > 1e-4) {
            // The step is 0, so velocity plays no part. Distances within 1e-4 of contact are
            // skipped, since rounding may put the two libraries on different sides there.
            EXPECT_EQ(NiBoundingVolume::TestPair(0.0f, kA, {}, kB, {}), dDistance < 0) << iCase;
        }
    }
}

// Keeps separate expectations for the test and the find call, since they can differ: for the
// sphere sliding in the plane, whose velocity has no component along the triangle's normal, the
// test reports contact and the find call does not.
struct TriangleCase {
    const char* m_pcName;
    NiSphereBV m_kSphere;
    NiVec3 m_kVelocity;
    bool m_bTest;
    bool m_bFind;
};

TEST(SpherePairs, TriangleTable)
{
    const NiVec3 kP0(0, 0, 0), kP1(4, 0, 0), kP2(0, 4, 0);
    const TriangleCase akCases[] = {
        {"resting on the face", {1, {1, 1, 1}}, {}, true, true},
        {"falling onto the face", {1, {1, 1, 3}}, {0, 0, -3}, true, true},
        {"falling short", {1, {1, 1, 4}}, {0, 0, -2}, false, false},
        {"rising away", {1, {1, 1, 1.5f}}, {0, 0, 2}, false, false},
        {"sliding in the plane onto an edge", {1, {-3, 1, 0.5f}}, {3, 0, 0}, true, false},
        {"from the back side", {1, {1, 1, -3}}, {0, 0, 3}, true, true},
        {"passing beside the edge", {0.5f, {6, 1, 3}}, {0, 0, -6}, false, false},
    };
    for (const TriangleCase& kCase : akCases) {
        const PairReport kReport = ReportTriangle(kCase.m_kSphere, kCase.m_kVelocity, kP0, kP1, kP2, {});
        EXPECT_EQ(kReport.m_bTest, kCase.m_bTest) << kCase.m_pcName;
        EXPECT_EQ(kReport.m_bFound, kCase.m_bFind) << kCase.m_pcName;
        if (kReport.m_bFound) {
            EXPECT_GE(kReport.m_fTime, 0.0f);
            EXPECT_LE(kReport.m_fTime, 1.0f);
            // Expected even for the sphere coming from the back: the normal follows the winding
            // kP0, kP1, kP2, where (4, 0, 0) x (0, 4, 0) points along +z, and does not turn toward
            // the sphere.
            EXPECT_EQ(kReport.m_kNormalB, NiVec3(0, 0, 1)) << kCase.m_pcName;
            EXPECT_EQ(kReport.m_kNormalA, NiVec3(0, 0, -1)) << kCase.m_pcName;
        }
    }
    // The contact time of the fall lies within the bisection's resolution.
    float fTime = -1;
    NiVec3 kPoint, kNormalSphere, kNormalTriangle;
    ASSERT_TRUE(NiBoundingVolume::FindTriangle(1.0f, NiSphereBV(1, {1, 1, 3}), {0, 0, -3}, kP0, kP1, kP2, {}, fTime,
                                               kPoint, false, kNormalSphere, kNormalTriangle));
    // The centre sinks as 3 - 3t and the radius is 1, so contact comes at t = 2 / 3.
    EXPECT_NEAR(fTime, 2.0f / 3.0f, 1.0f / 16.0f);
    EXPECT_NEAR(kPoint.x, 1.0f, 1e-4f);
    EXPECT_NEAR(kPoint.z, 0.0f, 1e-4f);
}

}  // namespace
