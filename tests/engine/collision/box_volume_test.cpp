/*
 * Covers the box volume on its own and against a half space. A box is built from extents, centre
 * and axes, then placed, cloned, compared, described, turned into a parallelepiped, written to a
 * stream and read back. Fitting a box to points is checked without assuming which axes the fit
 * picks. The half space test then moves a box towards the boundary with the two volumes passed in
 * either order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(BoxVolume, ValuesPlacementAndText)
{
    const NiBoxBV kBox({1, 2, 3}, {1, 0, 0}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
    EXPECT_EQ(kBox.Type(), NiBoundingVolume::BOX_BV);
    NiXform kXform;
    kXform.m_kRotate.SetRotationZ(0.5f);
    kXform.m_kTranslate = {0, 0, 4};
    kXform.m_fScale = 2.0f;
    const std::unique_ptr<NiBoundingVolume> spWorld = PlacedCopy(kBox, kXform);
    const NiBoxShape& kWorld = static_cast<const NiBoxBV&>(*spWorld).GetBox();
    // Scale goes into the extents, 3 * 2 = 6, while the axes keep unit length. The centre was 1
    // from the origin and ends up 2 from the translation, whichever way the rotation turns.
    EXPECT_FLOAT_EQ(kWorld.m_afExtent[2], 6.0f);
    EXPECT_FLOAT_EQ((kWorld.m_kCenter - kXform.m_kTranslate).Length(), 2.0f);
    EXPECT_NEAR(kWorld.m_akAxis[0].Length(), 1.0f, 1e-6f);

    std::unique_ptr<NiBoundingVolume> spClone(kBox.Clone());
    EXPECT_TRUE(spClone->IsEqual(kBox));
    // The flipped axis describes the same solid, yet the boxes are unequal: IsEqual looks at the
    // stored values, not the space they fill.
    const NiBoxBV kFlipped({1, 2, 3}, {1, 0, 0}, -NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
    EXPECT_FALSE(kFlipped.IsEqual(kBox));
    EXPECT_FALSE(kBox.IsEqual(NiSphereBV(1.0f, {1, 0, 0})));
    spWorld->Copy(kBox);
    EXPECT_TRUE(spWorld->IsEqual(kBox));

    EXPECT_EQ(Described(kBox, "box"), "box = BOX_BV\n");

    EXPECT_EQ(kBox.GetBox().FeatureNormal(0, 0, 0), NiVec3::ZERO);
    // Two selected axes give their normalised sum, so x and y are both 1 / sqrt(2); with none
    // selected the result is the zero vector.
    const NiVec3 kEdge = kBox.GetBox().FeatureNormal(1, 1, 0);
    EXPECT_NEAR(kEdge.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(kEdge.y, 0.70710677f, 1e-6f);
    const NiParallelepipedShape kSolid = kBox.GetBox().ToParallelepiped();
    // The origin is the lowest corner, centre minus extents, and the edges have full length, so
    // (1, 1, 1) gives the opposite corner.
    EXPECT_EQ(kSolid.m_kOrigin, NiVec3(0, -2, -3));
    EXPECT_EQ(kSolid.PointAt(1, 1, 1), NiVec3(2, 2, 3));
}

TEST(BoxVolume, StreamRecord)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    spData->SetModelABV(new NiBoxBV);
    const std::string kBytes = SaveToBytes(spData);
    ByteImage kRecord;
    // The kind number comes first, then centre, three axes and extents: 4 + 15 * 4 = 64 bytes.
    kRecord.Add(int32_t(1));
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f})
        kRecord.Add(f);
    ASSERT_EQ(kRecord.Bytes().size(), 64u);
    EXPECT_NE(kBytes.find(kRecord.Bytes()), std::string::npos);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
    auto* pkLoaded = NiDynamicCast<NiCollisionData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_NE(pkLoaded->GetModelABV(), nullptr);
    EXPECT_TRUE(pkLoaded->GetModelABV()->IsEqual(NiBoxBV()));
}

TEST(BoxVolume, FittedToPoints)
{
    EXPECT_EQ(NiBoundingVolume::FitBoxToPoints(0, nullptr), nullptr);
    const NiVec3 akCorners[8] = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0}, {0, 0, 1}, {4, 0, 1}, {0, 2, 1}, {4, 2, 1}};
    std::unique_ptr<NiBoxBV> spBox(NiBoundingVolume::FitBoxToPoints(8, akCorners));
    ASSERT_NE(spBox, nullptr);
    const NiBoxShape& kBox = spBox->GetBox();
    EXPECT_NEAR(kBox.m_kCenter.x, 2.0f, 1e-5f);
    EXPECT_NEAR(kBox.m_kCenter.y, 1.0f, 1e-5f);
    EXPECT_NEAR(kBox.m_kCenter.z, 0.5f, 1e-5f);
    // Each extent matches the half size along its axis.
    for (int k = 0; k < 3; ++k) {
        const NiVec3& kAxis = kBox.m_akAxis[k];
        // The fit may return the axes in another order or with other signs. Projecting the half
        // sizes 2, 1 and 0.5 onto whatever axis came back gives the extent needed to reach the
        // corners; for an axis along y that is 1.
        const float fExpected = std::fabs(kAxis.x) * 2.0f + std::fabs(kAxis.y) * 1.0f + std::fabs(kAxis.z) * 0.5f;
        EXPECT_NEAR(kBox.m_afExtent[k], fExpected, 1e-4f) << k;
    }
    const NiVec3 kSingle(3, 4, 5);
    std::unique_ptr<NiBoxBV> spPoint(NiBoxBV::FitToPoints(1, &kSingle));
    EXPECT_EQ(spPoint->GetBox().m_kCenter, kSingle);
    EXPECT_EQ(spPoint->GetBox().m_afExtent[0], 0.0f);
}

TEST(BoxVolume, AgainstHalfSpace)
{
    const NiHalfSpaceBV kGround;
    const NiBoxBV kBox({1, 1, 1}, {0, -3, 0}, NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z);
    EXPECT_FALSE(NiBoundingVolume::TestPair(1.0f, kGround, {}, kBox, {}));
    // The top face starts at y = -2 and the boundary lies at y = 0, so a speed of 2 just reaches
    // it at the end of the step. At speed 4, below, it takes 0.5.
    EXPECT_TRUE(NiBoundingVolume::TestPair(1.0f, kBox, {0, 2, 0}, kGround, {}));
    float fTime;
    NiVec3 kPoint, kNormalBox, kNormalGround;
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kBox, {0, 4, 0}, kGround, {}, fTime, kPoint, true, kNormalBox,
                                           kNormalGround));
    EXPECT_FLOAT_EQ(fTime, 0.5f);
    EXPECT_EQ(kPoint, NiVec3(0, 0, 0));  // the middle of the top face
    EXPECT_EQ(kNormalGround, NiVec3(0, -1, 0));
}

}  // namespace
