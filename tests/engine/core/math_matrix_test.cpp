/*
 * Checks vectors, 3x3 matrices and scale-rotate-translate transforms against hand-worked values
 * and against identities such as a matrix times its inverse. Integer inputs are compared exactly,
 * since floats hold these small results without rounding; anything that passes through a sine, a
 * root or a division gets a tolerance. The rotation tests fix the sign convention that the Euler
 * angle tests then build on. Failure results are checked too, including what is left in the output
 * when a call returns false.
 */
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/math/ni_xform.h"

#include "math_take_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const NiVec3& kActual, const NiVec3& kExpected, float fTolerance)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

void ExpectNear(const NiMat3x3& kActual, const NiMat3x3& kExpected, float fTolerance)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(kActual.GetEntry(r, c), kExpected.GetEntry(r, c), fTolerance)
                << "entry " << r << "," << c;
        }
    }
}

TEST(MathVec3, UnitizeAndUnitCross)
{
    NiVec3 kVec(3.0f, 0.0f, 4.0f);
    // Unitize returns the length from before the scaling, here 5 from the 3-4-5 triangle.
    EXPECT_FLOAT_EQ(kVec.Unitize(), 5.0f);
    ExpectNear(kVec, {0.6f, 0.0f, 0.8f}, 1e-7f);

    // A length of 1e-7 counts as zero: the vector is cleared instead of being blown up to unit
    // length, and 0 is returned.
    NiVec3 kTiny(1e-7f, 0.0f, 0.0f);
    EXPECT_EQ(kTiny.Unitize(), 0.0f);
    EXPECT_EQ(kTiny, NiVec3::ZERO);

    EXPECT_EQ(NiVec3(2, 0, 0).UnitCross({0, 3, 0}), NiVec3(0, 0, 1));
    // Parallel vectors have a zero cross product, which stays zero because it has no direction to
    // scale.
    EXPECT_EQ(NiVec3(1, 0, 0).UnitCross({2, 0, 0}), NiVec3::ZERO);
    EXPECT_EQ(TakeText(NiVec3(1, 2, 3).Describe("v")), "v = (1,2,3)");
    const float fNaN = std::nanf("");
    // Equality follows float rules, under which NaN differs from itself; a bytewise comparison
    // would call these two equal.
    EXPECT_TRUE(NiVec3(fNaN, 0, 0) != NiVec3(fNaN, 0, 0));
}

TEST(MathMat3x3, AxisRotationsTurnByMinusAngle)
{
    struct Case {
        // A pointer to member lets one table drive all three axis setters.
        void (NiMat3x3::*pfnSet)(float);
        NiVec3 kIn;
        NiVec3 kOut;
    };
    const Case akCases[] = {
        {&NiMat3x3::SetRotationZ, {1, 0, 0}, {0, -1, 0}},
        {&NiMat3x3::SetRotationZ, {0, 1, 0}, {1, 0, 0}},
        {&NiMat3x3::SetRotationX, {0, 1, 0}, {0, 0, -1}},
        {&NiMat3x3::SetRotationY, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        NiMat3x3 kRot;
        (kRot.*kCase.pfnSet)(NI_HALF_PI);
        ExpectNear(kRot.Apply(kCase.kIn), kCase.kOut, 1e-6f);
        // A rotation's transpose is its inverse, so it must bring the output back to the input.
        ExpectNear(kRot.TransposeApply(kCase.kOut), kCase.kIn, 1e-6f);
    }
    NiMat3x3 kAxis;
    NiMat3x3 kZ;
    kAxis.SetAxisAngle(0.7f, 0.0f, 0.0f, 1.0f);
    kZ.SetRotationZ(0.7f);
    ExpectNear(kAxis, kZ, 1e-7f);
}

TEST(MathMat3x3, ProductsTransposesAndColumns)
{
    const NiMat3x3 kA(1, 2, 3, 4, 5, 6, 7, 8, 10);
    const NiMat3x3 kB(2, 0, 1, 1, 3, 0, 0, 1, 4);
    // The first row, for example, is 1*2+2*1+3*0 = 4, 1*0+2*3+3*1 = 9 and 1*1+2*0+3*4 = 13.
    EXPECT_TRUE(kA.Times(kB).Equals(NiMat3x3(4, 9, 13, 13, 21, 28, 22, 34, 47)));
    EXPECT_TRUE(kA.TransposeTimes(kB).Equals(kA.Transpose().Times(kB)));
    EXPECT_TRUE(kA.Scaled(2).Equals(kA.Plus(kA)));
    EXPECT_TRUE(kA.Minus(kA).Equals(NiMat3x3::ZERO));
    NiMat3x3 kCols;
    // The arguments are columns, so they read down the matrix kA, whose constructor takes rows.
    kCols.SetColumns({1, 4, 7}, {2, 5, 8}, {3, 6, 10});
    EXPECT_TRUE(kCols.Equals(kA));
    EXPECT_EQ(kA.GetColumn(2), NiVec3(3, 6, 10));

    NiVec3 akIn[2] = {{1, 0, 0}, {0, 1, 1}};
    NiVec3 akOut[2];
    // Each output is the matrix times the point plus the translation. (1,0,0) picks out column
    // (1,4,7) and gives (11,24,37); (0,1,1) adds the other two columns to (5,11,18) and gives
    // (15,31,48).
    kA.TransformPoints({10, 20, 30}, 2, akIn, akOut);
    EXPECT_EQ(akOut[0], NiVec3(11, 24, 37));
    EXPECT_EQ(akOut[1], NiVec3(15, 31, 48));
    EXPECT_EQ(TakeText(kA.Describe("m")), "m = ((1,2,3),(4,5,6),(7,8,10))");
}

TEST(MathMat3x3, InvertAndSingularMatrices)
{
    // The last entry is 10 because 9 would make the rows dependent; with 10 the determinant is -3.
    const NiMat3x3 kA(1, 2, 3, 4, 5, 6, 7, 8, 10);
    NiMat3x3 kInv;
    ASSERT_TRUE(kA.Invert(kInv));
    ExpectNear(kA.Times(kInv), NiMat3x3::IDENTITY, 1e-5f);

    // determinant 1e-7: no inverse, and the zero matrix from Inverse
    const NiMat3x3 kTiny(1e-7f, 0, 0, 0, 1, 0, 0, 0, 1);
    NiMat3x3 kAdjugate;
    EXPECT_FALSE(kTiny.Invert(kAdjugate));
    // A failed Invert does not leave its output untouched: it holds the adjugate, not yet divided
    // by the determinant. Callers must check the result before using the matrix.
    EXPECT_TRUE(kAdjugate.Equals(NiMat3x3(1, 0, 0, 0, 1e-7f, 0, 0, 0, 1e-7f)));
    EXPECT_TRUE(kTiny.Inverse().Equals(NiMat3x3::ZERO));
}

TEST(MathMat3x3, ReorthonormalizeColumns)
{
    NiMat3x3 kM;
    // Column by column, the parts along earlier columns are removed and the rest is scaled:
    // (1,3,0) loses its x part and becomes (0,1,0), (1,1,5) becomes (0,0,1).
    kM.SetColumns({2, 0, 0}, {1, 3, 0}, {1, 1, 5});
    ASSERT_TRUE(kM.Reorthonormalize());
    ExpectNear(kM, NiMat3x3::IDENTITY, 1e-6f);

    NiMat3x3 kDegenerate;
    // The second column is parallel to the first, so nothing remains of it to scale and the call
    // fails.
    kDegenerate.SetColumns({2, 0, 0}, {4, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(kDegenerate.Reorthonormalize());
    EXPECT_EQ(kDegenerate.GetColumn(0), NiVec3(1, 0, 0));  // done before the failure
}

TEST(MathMat3x3, EulerAnglesRoundTrip)
{
    struct Case {
        float fX, fY, fZ;
    };
    // The y angles stay inside a quarter turn and the others inside a half turn, where the angles
    // of a rotation are unique and can be compared directly.
    const Case akCases[] = {{0.3f, -0.4f, 0.7f}, {-1.2f, 0.9f, 2.5f}, {0.0f, 0.0f, 0.0f},
                            {2.9f, -1.3f, -3.0f}};
    for (const Case& kCase : akCases) {
        NiMat3x3 kM;
        kM.FromEulerAnglesXYZ(kCase.fX, kCase.fY, kCase.fZ);
        float fX, fY, fZ;
        EXPECT_TRUE(kM.ToEulerAnglesXYZ(fX, fY, fZ));
        EXPECT_NEAR(fX, kCase.fX, 2e-4f);
        EXPECT_NEAR(fY, kCase.fY, 2e-4f);
        EXPECT_NEAR(fZ, kCase.fZ, 2e-4f);

        NiMat3x3 kRotZ, kRotY, kRotX;
        kRotZ.SetRotationZ(kCase.fZ);
        kRotY.SetRotationY(kCase.fY);
        kRotX.SetRotationX(kCase.fX);
        const NiMat3x3 kZYX = kRotZ.Times(kRotY).Times(kRotX);
        EXPECT_TRUE(kZYX.ToEulerAnglesZYX(fZ, fY, fX));
        EXPECT_NEAR(fX, kCase.fX, 2e-4f);
        EXPECT_NEAR(fY, kCase.fY, 2e-4f);
        EXPECT_NEAR(fZ, kCase.fZ, 2e-4f);
    }
}

TEST(MathMat3x3, EulerAnglesAtGimbalLock)
{
    NiMat3x3 kM;
    // With y at a quarter turn, x and z turn about the same line and only their combination can be
    // recovered. The extraction returns false, sets z to 0 and leaves the whole turn in x.
    kM.FromEulerAnglesXYZ(0.5f, NI_HALF_PI, 0.25f);
    float fX, fY, fZ;
    EXPECT_FALSE(kM.ToEulerAnglesXYZ(fX, fY, fZ));
    EXPECT_EQ(fY, NI_HALF_PI);
    EXPECT_EQ(fZ, 0.0f);

    kM.FromEulerAnglesXYZ(0.5f, -NI_HALF_PI, 0.25f);
    EXPECT_FALSE(kM.ToEulerAnglesXYZ(fX, fY, fZ));
    EXPECT_EQ(fY, -NI_HALF_PI);
    EXPECT_EQ(fZ, 0.0f);
    // The whole turn lies in x; applying it back rebuilds the matrix.
    NiMat3x3 kRebuilt;
    kRebuilt.FromEulerAnglesXYZ(fX, fY, fZ);
    ExpectNear(kRebuilt, kM, 2e-4f);

    for (float fLock : {NI_HALF_PI, -NI_HALF_PI}) {
        NiMat3x3 kRotZ, kRotY, kRotX;
        kRotZ.SetRotationZ(0.25f);
        kRotY.SetRotationY(fLock);
        kRotX.SetRotationX(0.5f);
        const NiMat3x3 kZYX = kRotZ.Times(kRotY).Times(kRotX);
        EXPECT_FALSE(kZYX.ToEulerAnglesZYX(fZ, fY, fX));
        EXPECT_EQ(fY, fLock);
        EXPECT_EQ(fX, 0.0f);
        // In this order x is the angle set to 0 and z carries the turn, so Z times Y alone must
        // rebuild the full product.
        kRotZ.SetRotationZ(fZ);
        ExpectNear(kRotZ.Times(kRotY), kZYX, 2e-4f);
    }
}

TEST(MathMat3x3, WriteSnapsTinyEntries)
{
    // The limit applies to the magnitude and is inclusive: 5e-9 and -1e-8 become 0, while 2e-8 is
    // kept.
    NiMat3x3 kM(5e-9f, -1e-8f, 2e-8f, 1, 0, 0, 0, 1, 0);
    kM.SnapTinyEntries();
    EXPECT_EQ(kM.GetEntry(0, 0), 0.0f);
    EXPECT_EQ(kM.GetEntry(0, 1), 0.0f);
    EXPECT_EQ(kM.GetEntry(0, 2), 2e-8f);
}

TEST(MathXform, ComposeInvertAndDiffers)
{
    NiXform kA;
    kA.m_kRotate.FromEulerAnglesXYZ(0.2f, 0.5f, -0.9f);
    kA.m_kTranslate = {3, -2, 7};
    kA.m_fScale = 2.5f;
    NiXform kInv;
    kA.Invert(kInv);
    const NiXform kIdentity = kA.Compose(kInv);
    ExpectNear(kIdentity.m_kRotate, NiMat3x3::IDENTITY, 1e-6f);
    ExpectNear(kIdentity.m_kTranslate, NiVec3::ZERO, 1e-5f);
    EXPECT_NEAR(kIdentity.m_fScale, 1.0f, 1e-7f);

    const NiVec3 kP(1, 2, 3);
    ExpectNear(kA.Compose(kA).Apply(kP), kA.Apply(kA.Apply(kP)), 1e-4f);
    ExpectNear(kInv.Apply(kA.Apply(kP)), kP, 1e-5f);

    NiXform kB = kA;
    EXPECT_FALSE(kA.Differs(kB));
    kB.m_fScale = 2.0f;
    EXPECT_TRUE(kA.Differs(kB));
    // Restores the equal scale, so that the single changed rotation entry, about 0.86 before, is
    // the only difference left to find.
    kB = kA;
    kB.m_kRotate.SetEntry(2, 2, 0.0f);
    EXPECT_TRUE(kA.Differs(kB));
}

}  // namespace
