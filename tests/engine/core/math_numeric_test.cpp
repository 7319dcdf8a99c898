/*
 * Checks the scalar helpers, the strided and array vector routines, and the plane and view volume
 * types. The fast arctangent is held to the library's within a small error over all quadrants,
 * with exact results demanded at the axes. The array routines are given zero, tiny and huge
 * vectors, and padding that they must not touch.
 */
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/math/ni_numeric.h"
#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/math/ni_vector_arrays.h"
#include "engine/core/math/ni_view_volume.h"

#include "math_take_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(MathNumeric, FastATan2AgainstLibrary)
{
    EXPECT_EQ(NiFastATan2(0.0f, 0.0f), 0.0f);
    // The approximation is a polynomial in odd powers, so at -1 it is the negated sum of its
    // coefficients, about -0.78541. Adding pi moves that into the second quadrant, giving about
    // 2.35618.
    const float fPolyAtMinusOne = -(0.9998660087585449f - 0.3302994966506958f + 0.18014100193977356f -
                                    0.08513300120830536f + 0.02083509974181652f);
    EXPECT_FLOAT_EQ(NiFastATan2(1.0f, -1.0f), NI_PI + fPolyAtMinusOne);
    // On the axes the quarter and half turns come out exactly.
    EXPECT_EQ(NiFastATan2(1.0f, 0.0f), NI_HALF_PI);
    EXPECT_EQ(NiFastATan2(-2.0f, 0.0f), -NI_HALF_PI);
    EXPECT_EQ(NiFastATan2(0.0f, 3.0f), 0.0f);
    EXPECT_EQ(NiFastATan2(0.0f, -3.0f), NI_PI);
    for (int iY = -5; iY <= 5; ++iY) {
        for (int iX = -5; iX <= 5; ++iX) {
            if (iX == 0 && iY == 0) {
                continue;
            }
            const float fY = static_cast<float>(iY) * 0.7f;
            const float fX = static_cast<float>(iX) * 1.3f;
            EXPECT_NEAR(NiFastATan2(fY, fX), std::atan2(fY, fX), 2e-5f) << fY << "," << fX;
        }
    }
}

TEST(MathNumeric, ACosClampsAndMipLevels)
{
    // Inputs outside -1 to 1, as rounding can produce, give the nearest end's angle instead of
    // NaN.
    EXPECT_EQ(NiACos(-1.5f), NI_PI);
    EXPECT_EQ(NiACos(-1.0f), NI_PI);
    EXPECT_EQ(NiACos(1.0f), 0.0f);
    EXPECT_EQ(NiACos(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(NiACos(0.5f), std::acos(0.5f));

    struct Case {
        unsigned int uiW, uiH, uiLevels;
    };
    // For powers of two the larger side decides: 256 halves eight times to reach 1, which makes 9
    // levels. A side that is not a power of two allows just 1 level, and a zero side gives 0.
    const Case akCases[] = {{256, 64, 9}, {100, 64, 1}, {0, 64, 0}, {64, 0, 0},
                            {1, 1, 1},    {1, 1024, 11}, {64, 100, 1}};
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiMipLevelCount(kCase.uiW, kCase.uiH), kCase.uiLevels) << kCase.uiW << "x" << kCase.uiH;
    }
}

TEST(MathNumeric, UnitizeVectorsWithStride)
{
    struct Vertex {
        NiVec3 kNormal;
        float fPad;
    };
    std::vector<Vertex> kVertices = {
        {{3, 0, 4}, 7}, {{0, 0, 0}, 7}, {{1e-15f, 0, 0}, 7}, {{-2, 5, 1}, 7}, {{1e6f, -1e6f, 0}, 7}};
    // The stride is the whole vertex, so the routine must step over fPad, and the 7s checked below
    // would show a stray write.
    NiUnitizeVectors(&kVertices[0].kNormal, static_cast<unsigned int>(kVertices.size()), sizeof(Vertex));
    EXPECT_EQ(kVertices[1].kNormal, NiVec3::ZERO);
    // Index 2 is only 1e-15 long and must still reach unit length, unlike with NiVec3::Unitize,
    // which clears a vector of 1e-7.
    for (size_t i : {0u, 2u, 3u, 4u}) {
        EXPECT_NEAR(kVertices[i].kNormal.Length(), 1.0f, 2e-2f) << i;
    }
    EXPECT_NEAR(kVertices[0].kNormal.x, 0.6f, 1e-2f);
    for (const Vertex& kVertex : kVertices) {
        EXPECT_EQ(kVertex.fPad, 7.0f);
    }
}

TEST(MathNumeric, AddScaledAndBlendVectors)
{
    NiVec3 akDest[2] = {{1, 2, 3}, {0, 0, 0}};
    const NiVec3 akSrc[2] = {{2, 2, 2}, {1, -1, 4}};
    NiAddScaledVectors(akDest, 0.5f, akSrc, 2);
    EXPECT_EQ(akDest[0], NiVec3(2, 3, 4));
    EXPECT_EQ(akDest[1], NiVec3(0.5f, -0.5f, 2));
    // The factor weights the destination and the rest goes to the source: for y, 0.25*3 + 0.75*2 =
    // 2.25.
    NiBlendVectors(akDest, 0.25f, akSrc, 2);
    EXPECT_EQ(akDest[0], NiVec3(2, 2.25f, 2.5f));
}

TEST(MathPlaneAndView, ConstructionAndDescribe)
{
    // The constant is the normal dotted with a point of the plane, so any point at z = 2, such as
    // (5,5,2), describes the same plane.
    const NiPlaneEq kThree({0, 0, 2}, {1, 0, 2}, {1, 1, 2});
    EXPECT_EQ(kThree.m_kNormal, NiVec3(0, 0, 1));
    EXPECT_EQ(kThree.m_fConstant, 2.0f);
    EXPECT_TRUE(kThree.Equals(NiPlaneEq({0, 0, 1}, {5, 5, 2})));
    EXPECT_FALSE(NiPlaneEq({std::nanf(""), 0, 0}, 0).Equals(NiPlaneEq({std::nanf(""), 0, 0}, 0)));
    EXPECT_EQ(TakeText(kThree.Describe()), "(0,0,1), 2");
    EXPECT_EQ(TakeText(NiPlaneEq().Describe()), "(0,0,0), 0");

    NiViewVolume kView(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f, false);
    kView.SetOrthographic(true);
    EXPECT_EQ(TakeText(kView.Describe("f")), "f = (N=1,F=2,L=-0.5,R=0.5,T=0.5,B=-0.5,O=1)");
}

}  // namespace
