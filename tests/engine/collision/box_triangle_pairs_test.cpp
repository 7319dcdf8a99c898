/*
 * Checks a box against a moving triangle, both as a yes-or-no test and as a search for time, point
 * and normals. A table feeds the same input to both calls, so the two must agree, and a miss ends
 * the checks for its case. Further calls pin down the direction of the normals and a contact along
 * a box edge.
 */
#include <gtest/gtest.h>

#include "engine/collision/volume/ni_box_bv.h"

namespace {

const NiBoxBV kUnitBox;

// m_fTime and m_kPoint count only when m_bTouch is true. Times are in the units of m_fStep, not
// fractions of it: the same vertex arrives at 0.5 in a step of 1 and in a step of 2.
struct Case {
    const char* m_pcName;
    float m_fStep;
    NiVec3 m_kP0, m_kP1, m_kP2, m_kVelocity;
    bool m_bTouch;
    float m_fTime;
    NiVec3 m_kPoint;
};

TEST(BoxTrianglePairs, SeparatingAxesTable)
{
    // For a touch at the start the point is half way from the box centre to the triangle's
    // centroid: the corners sum to (1, 1, 3), a third of that is (1/3, 1/3, 1), and half again
    // (1/6, 1/6, 1/2). Falling short covers 4 * 0.4 = 1.6 of a gap of 2.
    const Case akCases[] = {
        {"resting on the top face", 1.0f, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {}, true, 0.0f,
         0.5f * (NiVec3(1, 1, 3) * 0.33333334f)},
        {"falling onto the top face", 1.0f, {0, 0, 3}, {1, 0, 3}, {0, 1, 3}, {0, 0, -4}, true, 0.5f, {0, 0, 1}},
        {"falling short", 0.4f, {0, 0, 3}, {1, 0, 3}, {0, 1, 3}, {0, 0, -4}, false, 0, {}},
        {"sliding past a face", 5.0f, {-3, -3, 1.1f}, {3, -3, 1.1f}, {0, 3, 1.1f}, {1, 0, 0}, false, 0, {}},
        {"vertex first onto a side", 1.0f, {3, 0, 0}, {4, 1, 0}, {4, -1, 0}, {-4, 0, 0}, true, 0.5f, {1, 0, 0}},
        {"vertex first, longer step", 2.0f, {3, 0, 0}, {4, 1, 0}, {4, -1, 0}, {-4, 0, 0}, true, 0.5f, {1, 0, 0}},
        {"degenerate triangle crossing", 1.0f, {-2, 0, 0}, {2, 0, 0}, {0, 0, 0}, {}, true, 0.0f, {0, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiBoundingVolume::TestTriangle(kCase.m_fStep, kUnitBox, {}, kCase.m_kP0, kCase.m_kP1, kCase.m_kP2,
                                                 kCase.m_kVelocity),
                  kCase.m_bTouch)
            << kCase.m_pcName;
        // Neither value is expected by a case, so outputs left unwritten show up.
        float fTime = -1;
        NiVec3 kPoint(99, 99, 99), kNormalBox, kNormalTriangle;
        const bool bFound =
            NiBoundingVolume::FindTriangle(kCase.m_fStep, kUnitBox, {}, kCase.m_kP0, kCase.m_kP1, kCase.m_kP2,
                                           kCase.m_kVelocity, fTime, kPoint, true, kNormalBox, kNormalTriangle);
        ASSERT_EQ(bFound, kCase.m_bTouch) << kCase.m_pcName;
        if (!bFound)
            continue;
        EXPECT_FLOAT_EQ(fTime, kCase.m_fTime) << kCase.m_pcName;
        EXPECT_NEAR(kPoint.x, kCase.m_kPoint.x, 1e-5f) << kCase.m_pcName;
        EXPECT_NEAR(kPoint.y, kCase.m_kPoint.y, 1e-5f) << kCase.m_pcName;
        EXPECT_NEAR(kPoint.z, kCase.m_kPoint.z, 1e-5f) << kCase.m_pcName;
        EXPECT_EQ(kNormalBox, -kNormalTriangle) << kCase.m_pcName;
    }
    float fTime;
    NiVec3 kPoint, kNormalBox, kNormalTriangle;
    ASSERT_TRUE(NiBoundingVolume::FindTriangle(1.0f, kUnitBox, {}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {}, fTime, kPoint,
                                               true, kNormalBox, kNormalTriangle));
    // The triangle's normal points away from the box beneath it and the box's is its negative, so
    // here the box normal points inwards.
    EXPECT_EQ(kNormalTriangle, NiVec3(0, 0, 1));
    EXPECT_EQ(kNormalBox, NiVec3(0, 0, -1));
}

TEST(BoxTrianglePairs, CrossAxisContactPoint)
{
    // A triangle edge along y sweeping into the box's vertical edge at (1, 1).
    const NiBoxBV kBox;
    const NiVec3 kP0(3, 3, -5), kP1(3, 3, 5), kP2(6, 6, 0);
    const NiVec3 kVelocity(-2, -2, 0);
    ASSERT_TRUE(NiBoundingVolume::TestTriangle(1.0f, kBox, {}, kP0, kP1, kP2, kVelocity));
    float fTime;
    NiVec3 kPoint, kNormalBox, kNormalTriangle;
    // The side from kP0 to kP1 covers 2 along x and along y at speed 2, so it arrives just as the
    // step ends, which still counts. It then lies along the box's vertical edge, which leaves z
    // open, so only x and y are checked.
    ASSERT_TRUE(NiBoundingVolume::FindTriangle(1.0f, kBox, {}, kP0, kP1, kP2, kVelocity, fTime, kPoint, false,
                                               kNormalBox, kNormalTriangle));
    EXPECT_NEAR(fTime, 1.0f, 1e-5f);
    EXPECT_NEAR(kPoint.x, 1.0f, 1e-4f);
    EXPECT_NEAR(kPoint.y, 1.0f, 1e-4f);
}

}  // namespace
