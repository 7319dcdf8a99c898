/*
 * Checks the batch routines that transform points and rotate vectors, using hand-worked values and
 * the matrix's own Apply as references.
 */
#include <gtest/gtest.h>

#include "engine/anim/library/ni_animation_library.h"
#include "engine/anim/transform/ni_point_transforms.h"

TEST(PointTransforms, ScaleRotateTranslateAndRotateOnly)
{
    // The routines are selected before their first use.
    NiSelectTransformRoutines();
    NiXform kXform;
    kXform.m_fScale = 2.0f;
    kXform.m_kTranslate = NiVec3(1, 0, 0);
    const NiVec3 akIn[2] = {NiVec3(1, 2, 3), NiVec3(-1, 0, 4)};
    NiVec3 akOut[2];
    TransformPoints(2, akIn, akOut, kXform);
    // Scale comes before translation: (1,2,3) * 2 + (1,0,0) = (3,4,6).
    EXPECT_EQ(akOut[0], NiVec3(3, 4, 6));
    EXPECT_EQ(akOut[1], NiVec3(-1, 0, 8));

    kXform.m_kRotate.SetRotationZ(1.0f);
    kXform.m_kTranslate = NiVec3(5, 5, 5);
    // Scale 2 and translation (5,5,5) are still set, and the vector routine must ignore both.
    RotateVectors(2, akIn, akOut, kXform);
    for (int i = 0; i < 2; ++i) {
        NiVec3 kExpected = kXform.m_kRotate.Apply(akIn[i]);
        EXPECT_NEAR(akOut[i].x, kExpected.x, 1e-6f);
        EXPECT_NEAR(akOut[i].y, kExpected.y, 1e-6f);
        EXPECT_NEAR(akOut[i].z, kExpected.z, 1e-6f);
    }
    TransformPoints(2, akIn, akOut, kXform);
    NiVec3 kExpected = kXform.m_kRotate.Apply(akIn[0]) * 2.0f + NiVec3(5, 5, 5);
    EXPECT_NEAR(akOut[0].x, kExpected.x, 1e-5f);
    EXPECT_NEAR(akOut[0].y, kExpected.y, 1e-5f);

    NiVec3 kUntouched(7, 7, 7);
    // A count of zero must write nothing.
    TransformPoints(0, akIn, &kUntouched, kXform);
    EXPECT_EQ(kUntouched, NiVec3(7, 7, 7));
}
