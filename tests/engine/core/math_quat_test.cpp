/*
 * Checks quaternion products, conversions to and from matrices and angle-axis form, and the fast
 * blends used between rotation keys. Exact comparison is kept for inputs whose arithmetic has no
 * rounding; elsewhere the tolerance follows the precision of the form under test. Since q and its
 * negation are the same rotation, results that may come back with either sign are brought to one
 * side first.
 */
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/math/ni_quat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const NiQuat& kActual, const NiQuat& kExpected, float fTolerance)
{
    EXPECT_NEAR(kActual.w, kExpected.w, fTolerance);
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

float Length(const NiQuat& q)
{
    return std::sqrt(q.Dot(q));
}

TEST(MathQuat, HamiltonProductTable)
{
    const NiQuat i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1), minusOne(-1, 0, 0, 0);
    EXPECT_EQ(i.Times(j), k);
    EXPECT_EQ(j.Times(k), i);
    EXPECT_EQ(k.Times(i), j);
    EXPECT_EQ(j.Times(i), k.Negated());
    EXPECT_EQ(i.Times(i), minusOne);
    const NiQuat q(0.5f, 0.5f, -0.5f, 0.5f);
    // Four components of one half give a squared length of exactly 1, so the conjugate is the
    // exact inverse.
    EXPECT_EQ(q.Times(q.Conjugate()), NiQuat::IDENTITY);
}

TEST(MathQuat, MatrixConversions)
{
    for (float fAngle : {0.3f, 1.4f, -2.2f, 3.0f}) {
        NiQuat q;
        q.FromAngleAxis(fAngle, {0, 0, 1});
        // Quaternions turn counterclockwise while SetRotationZ turns by the negated angle, hence
        // the opposite sign for the matrix.
        NiMat3x3 kZ;
        kZ.SetRotationZ(-fAngle);
        const NiMat3x3 kM = q.ToRotation();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(kM.GetEntry(r, c), kZ.GetEntry(r, c), 1e-6f);
            }
        }
        NiQuat kBack;
        kBack.FromRotation(kM);
        ExpectNear(kBack.Dot(q) < 0.0f ? kBack.Negated() : kBack, q, 1e-6f);
    }
    // trace -1: a half turn about x takes the branch by the largest diagonal
    NiQuat kHalfTurn;
    kHalfTurn.FromRotation(NiMat3x3(1, 0, 0, 0, -1, 0, 0, 0, -1));
    EXPECT_EQ(kHalfTurn, NiQuat(0, 1, 0, 0));
    // Here z is the largest diagonal entry, so the same branch must put the 1 into z.
    kHalfTurn.FromRotation(NiMat3x3(-1, 0, 0, 0, -1, 0, 0, 0, 1));
    EXPECT_EQ(kHalfTurn, NiQuat(0, 0, 0, 1));
}

TEST(MathQuat, AngleAxisLogAndExp)
{
    float fAngle = 5.0f;
    NiVec3 kAxis(1, 1, 1);
    // The identity has no axis of its own. Both outputs start with other values to show that they
    // are overwritten with zero.
    NiQuat::IDENTITY.ToAngleAxis(fAngle, kAxis);
    EXPECT_EQ(fAngle, 0.0f);
    EXPECT_EQ(kAxis, NiVec3::ZERO);

    NiQuat q;
    q.FromAngleAxis(1.2f, {0, 0.6f, 0.8f});
    q.ToAngleAxis(fAngle, kAxis);
    EXPECT_NEAR(fAngle, 1.2f, 1e-6f);
    EXPECT_NEAR(kAxis.y, 0.6f, 1e-6f);
    EXPECT_NEAR(kAxis.z, 0.8f, 1e-6f);

    EXPECT_EQ(NiQuat::IDENTITY.Log(), NiQuat(0, 0, 0, 0));
    EXPECT_EQ(NiQuat(0, 0, 0, 0).Exp(), NiQuat::IDENTITY);
    ExpectNear(q.Log().Exp(), q, 1e-6f);
}

TEST(MathQuat, FastNormalizeRanges)
{
    // Each branch of the Newton steps: near unit, moderately short, short;
    // above unit length only one step is taken and the error grows.
    struct Case {
        float fScale;
        float fTolerance;
    };
    const Case akCases[] = {{1.0f, 1e-3f}, {0.97f, 1e-3f}, {0.9f, 1e-3f}, {0.7f, 1e-3f},
                            {0.6f, 1e-3f}, {1.05f, 1e-2f}};
    for (const Case& kCase : akCases) {
        const float s = kCase.fScale;
        // Four components of s/2 give a quaternion of length s.
        NiQuat q(0.5f * s, 0.5f * s, -0.5f * s, 0.5f * s);
        q.FastNormalize();
        EXPECT_NEAR(Length(q), 1.0f, kCase.fTolerance) << s;
    }
}

TEST(MathQuat, BlendFastEndsAndMidpoint)
{
    NiQuat p;
    NiQuat q;
    p.FromAngleAxis(0.2f, {1, 0, 0});
    q.FromAngleAxis(1.1f, {0, 0.6f, 0.8f});
    ExpectNear(NiQuat::BlendFast(0.0f, p, q), p, 1e-3f);
    ExpectNear(NiQuat::BlendFast(1.0f, p, q), q, 1e-3f);

    NiQuat kMid = p.Plus(q.Minus(p).Scaled(0.5f));
    kMid.FastNormalize();
    // At the midpoint the correction to t must vanish exactly, leaving the plain linear blend;
    // hence equality without a tolerance.
    EXPECT_EQ(NiQuat::BlendFast(0.5f, p, q), kMid);

    for (float t : {0.1f, 0.35f, 0.8f}) {
        // the outer blend renormalises once more, within the fast form's error
        ExpectNear(NiQuat::Squad(t, p, p, q, q), NiQuat::BlendFast(t, p, q), 2e-3f);
    }
}

TEST(MathQuat, IntermediateOfEvenlySpacedKeysIsTheMiddleKey)
{
    NiQuat q0, q1, q2;
    q0.FromAngleAxis(0.2f, {0, 0, 1});
    q1.FromAngleAxis(0.5f, {0, 0, 1});
    q2.FromAngleAxis(0.8f, {0, 0, 1});
    // The neighbours lie 0.3 to either side on the same axis, so their logarithms cancel and no
    // offset from q1 remains.
    ExpectNear(NiQuat::Intermediate(q0, q1, q2), q1, 1e-5f);
}

TEST(MathQuat, WriteSnapsTinyComponents)
{
    // As for matrices, a magnitude of 1e-8 is still snapped to 0, while 1e-7 survives.
    NiQuat q(1.0f, 1e-9f, -1e-8f, 1e-7f);
    q.SnapTinyComponents();
    EXPECT_EQ(q, NiQuat(1.0f, 0.0f, 0.0f, 1e-7f));
}

}  // namespace
