/*
 * Puts a lozenge volume, a rectangle thickened by a radius, through construction, placement,
 * comparison, copying, text output and streaming. For streaming the volume is handed to an
 * NiCollisionData, saved to bytes and loaded again, once with chosen values and once in its
 * default state. Loaded volumes come back as base pointers, so Type() is asserted before the cast
 * down to NiLozengeBV.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(LozengeVolume, ValuesPlacementAndText)
{
    // Extents are half lengths: the corner is the centre less 2 along x and 3 along z, so (1, 2,
    // 3) gives (-1, 2, 0), and the edges measure 4 and 6.
    const NiLozengeBV kLozenge(0.5f, {1, 2, 3}, NiVec3::UNIT_X, 2.0f, NiVec3::UNIT_Z, 3.0f);
    EXPECT_EQ(kLozenge.Type(), NiBoundingVolume::LOZENGE_BV);
    EXPECT_EQ(kLozenge.GetRectangle().m_kOrigin, NiVec3(-1, 2, 0));
    EXPECT_EQ(kLozenge.GetRectangle().m_kEdge0, NiVec3(4, 0, 0));
    EXPECT_EQ(kLozenge.GetRectangle().m_kEdge1, NiVec3(0, 0, 6));

    NiXform kXform;
    kXform.m_kRotate.SetRotationZ(0.5f);
    kXform.m_kTranslate = {0, 0, 4};
    kXform.m_fScale = 2.0f;
    const std::unique_ptr<NiBoundingVolume> spWorld = PlacedCopy(kLozenge, kXform);
    const auto& kWorld = static_cast<const NiLozengeBV&>(*spWorld);
    // The scale of 2 goes into the radius and both extents (0.5 to 1, 2 to 4, 3 to 6) while the
    // axes stay unit length; scaling the axes too would enlarge the rectangle twice.
    EXPECT_FLOAT_EQ(kWorld.GetRadius(), 1.0f);
    EXPECT_FLOAT_EQ(kWorld.GetExtent0(), 4.0f);
    EXPECT_FLOAT_EQ(kWorld.GetExtent1(), 6.0f);
    EXPECT_NEAR(kWorld.GetAxis0().Length(), 1.0f, 1e-6f);

    NiXform kIdentity;
    // The target still holds the scaled placement, so equality after repeated updates shows that
    // each one rebuilds from the model volume and accumulates nothing.
    for (int i = 0; i < 3; ++i)
        spWorld->UpdateWorldData(kLozenge, kIdentity);
    EXPECT_TRUE(spWorld->IsEqual(kLozenge));

    std::unique_ptr<NiBoundingVolume> spClone(kLozenge.Clone());
    EXPECT_TRUE(spClone->IsEqual(kLozenge));
    const NiLozengeBV kThicker(0.6f, {1, 2, 3}, NiVec3::UNIT_X, 2.0f, NiVec3::UNIT_Z, 3.0f);
    EXPECT_FALSE(kThicker.IsEqual(kLozenge));
    // The same rectangle described from the other side is equal.
    const NiLozengeBV kSameRectangle(0.5f, {1, 2, 3}, NiVec3::UNIT_X * 2.0f, 1.0f, NiVec3::UNIT_Z * 3.0f, 1.0f);
    EXPECT_TRUE(kSameRectangle.IsEqual(kLozenge));
    EXPECT_FALSE(kLozenge.IsEqual(NiSphereBV(0.5f, {1, 2, 3})));
    spWorld->Copy(kThicker);
    EXPECT_TRUE(spWorld->IsEqual(kThicker));

    EXPECT_EQ(Described(kLozenge, "loz"), "loz = LOZENGE_BV\n");
}

TEST(LozengeVolume, StreamRecordKeepsBothExtents)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    spData->SetModelABV(new NiLozengeBV(0.25f, {1, 2, 3}, NiVec3::UNIT_Y, 4.0f, NiVec3::UNIT_Z, 5.0f));
    const std::string kBytes = SaveToBytes(spData);
    ByteImage kRecord;
    kRecord.Add(int32_t(3));
    // Centre, two axes, two extents, then the radius, which the constructor takes first: 4 + 12 x
    // 4 = 52 bytes.
    for (float f : {1.f, 2.f, 3.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 4.f, 5.f, 0.25f})
        kRecord.Add(f);
    ASSERT_EQ(kRecord.Bytes().size(), 52u);
    EXPECT_NE(kBytes.find(kRecord.Bytes()), std::string::npos);

    ObjectRef<NiObject> spLoaded = LoadFromBytes(kBytes);
    auto* pkLoaded = NiDynamicCast<NiCollisionData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_NE(pkLoaded->GetModelABV(), nullptr);
    ASSERT_EQ(pkLoaded->GetModelABV()->Type(), NiBoundingVolume::LOZENGE_BV);
    const auto& kLoaded = static_cast<const NiLozengeBV&>(*pkLoaded->GetModelABV());
    EXPECT_FLOAT_EQ(kLoaded.GetExtent0(), 4.0f);
    EXPECT_FLOAT_EQ(kLoaded.GetExtent1(), 5.0f);
    EXPECT_FLOAT_EQ(kLoaded.GetRadius(), 0.25f);
    EXPECT_TRUE(kLoaded.IsEqual(*spData->GetModelABV()));
}

TEST(LozengeVolume, DefaultStreamRoundTrip)
{
    ObjectRef<NiCollisionData> spData = new NiCollisionData;
    spData->SetModelABV(new NiLozengeBV);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(SaveToBytes(spData));
    auto* pkLoaded = NiDynamicCast<NiCollisionData>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_NE(pkLoaded->GetModelABV(), nullptr);
    EXPECT_TRUE(pkLoaded->GetModelABV()->IsEqual(NiLozengeBV()));
}

}  // namespace
