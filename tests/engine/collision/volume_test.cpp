/*
 * Exercises bounding volumes mostly through their common base: creating, cloning, copying, placing
 * in the world, describing as text and testing in pairs. Spheres are the plain case and unions the
 * compound one, where a query also leaves behind the index of the child that was hit. The pair
 * queries rely on tables that the collision library fills on start and empties on stop, so the
 * test that stops it has to start it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/collision/library/ni_collision_library.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/collision/volume/ni_union_bv.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

TEST(Volumes, SphereValuesPlacementAndText)
{
    NiSphereBV kModel(2.567f, {1, 2, 3});
    EXPECT_EQ(kModel.Type(), NiBoundingVolume::SPHERE_BV);
    // Create gives a fresh volume of the same kind with default values, here radius 1, not a copy
    // of the model's. The caller owns the result.
    std::unique_ptr<NiBoundingVolume> spWorld(kModel.Create());
    EXPECT_EQ(static_cast<NiSphereBV&>(*spWorld).GetRadius(), 1.0f);
    NiXform kXform;
    kXform.m_kRotate.SetRotationZ(1.0f);
    kXform.m_kTranslate = {10, 0, 0};
    kXform.m_fScale = 2.0f;
    spWorld->UpdateWorldData(kModel, kXform);
    const NiSphereBV& kWorld = static_cast<NiSphereBV&>(*spWorld);
    EXPECT_FLOAT_EQ(kWorld.GetRadius(), 5.134f);
    const NiVec3 kExpected = 2.0f * kXform.m_kRotate.Apply({1, 2, 3}) + NiVec3(10, 0, 0);
    EXPECT_FLOAT_EQ(kWorld.GetCenter().x, kExpected.x);
    // A turn about z keeps the z coordinate, so it is just 2 * 3 with no translation added.
    EXPECT_FLOAT_EQ(kWorld.GetCenter().z, 6.0f);

    std::unique_ptr<NiBoundingVolume> spClone(kModel.Clone());
    EXPECT_TRUE(spClone->IsEqual(kModel));
    EXPECT_FALSE(spWorld->IsEqual(kModel));
    EXPECT_TRUE(spWorld->NotEqual(kModel));
    spWorld->Copy(kModel);
    EXPECT_TRUE(spWorld->IsEqual(kModel));

    // The radius text is cut, not rounded: 2.567 prints as 2.56.
    EXPECT_EQ(Described(kModel, "bound"), "bound = SPHERE_BV\n     center = (1,2,3)\n     radius = 2.56\n");
}

TEST(Volumes, UnionChildrenAndEquality)
{
    NiUnionBV kUnion;
    NiSphereBV* pkFirst = new NiSphereBV(1.0f, {0, 0, 0});
    // A null child is refused, yet the return value is 0, the same as for the first real child;
    // only the size tells them apart.
    EXPECT_EQ(kUnion.AddChild(nullptr), 0u);
    EXPECT_EQ(kUnion.GetSize(), 0u);
    EXPECT_EQ(kUnion.AddChild(pkFirst), 0u);
    EXPECT_EQ(kUnion.AddChild(new NiSphereBV(2.0f, {5, 0, 0})), 1u);
    // Adding a pointer that is already a child returns its existing index and leaves the size at
    // 2.
    EXPECT_EQ(kUnion.AddChild(pkFirst), 0u);
    EXPECT_EQ(kUnion.GetSize(), 2u);

    std::unique_ptr<NiBoundingVolume> spClone(kUnion.Clone());
    EXPECT_TRUE(spClone->IsEqual(kUnion));
    std::unique_ptr<NiBoundingVolume> spCreated(kUnion.Create());
    // A created union has no children, so it differs from its source until Copy fills it.
    EXPECT_FALSE(spCreated->IsEqual(kUnion));
    spCreated->Copy(kUnion);
    EXPECT_TRUE(spCreated->IsEqual(kUnion));
    NiUnionBV kShorter;
    kShorter.AddChild(new NiSphereBV(1.0f, {0, 0, 0}));
    EXPECT_FALSE(kShorter.IsEqual(kUnion));
    EXPECT_FALSE(kUnion.IsEqual(*pkFirst));

    NiXform kXform;
    kXform.m_kTranslate = {0, 1, 0};
    // Runs after Copy, so the placed union already has children matching the model's. Child 1
    // moves from (5, 0, 0) to (5, 1, 0).
    spCreated->UpdateWorldData(kUnion, kXform);
    const auto& kPlaced = static_cast<const NiUnionBV&>(*spCreated);
    EXPECT_EQ(static_cast<const NiSphereBV*>(kPlaced.GetChild(1))->GetCenter(), NiVec3(5, 1, 0));

    const std::string kText = Described(kUnion, "m_pkModelABV->Type");
    // rfind with start 0 can match only at the beginning, which makes this a prefix check.
    EXPECT_EQ(kText.rfind("m_pkModelABV->Type = UNION_BV\n   child 0 = SPHERE_BV\n", 0), 0u) << kText;
    EXPECT_NE(kText.find("   child 1 = SPHERE_BV"), std::string::npos);
}

TEST(Volumes, UnionPairsReportTheChildHit)
{
    NiUnionBV kUnion;
    kUnion.AddChild(new NiSphereBV(1.0f, {-10, 0, 0}));
    kUnion.AddChild(new NiSphereBV(1.0f, {0, 0, 0}));
    const NiSphereBV kSphere(1.0f, {3, 0, 0});
    // The sphere at x = 3 is 1 away from child 1 and moves 2 towards it; child 0 at x = -10 stays
    // out of reach.
    EXPECT_TRUE(NiBoundingVolume::TestPair(1.0f, kUnion, {}, kSphere, {-2, 0, 0}));
    EXPECT_EQ(kUnion.GetHitIndex(), 1u);

    // The sphere first: the union's row answers and the normals follow their volumes.
    float fTime = -1;
    NiVec3 kPoint, kNormalSphere, kNormalUnion;
    ASSERT_TRUE(NiBoundingVolume::FindPair(1.0f, kSphere, {-2, 0, 0}, kUnion, {}, fTime, kPoint, true, kNormalSphere,
                                           kNormalUnion));
    EXPECT_FLOAT_EQ(fTime, 0.5f);
    // Each normal points from its own volume towards the other one, in the order in which the
    // volumes were passed.
    EXPECT_EQ(kNormalSphere, NiVec3(-1, 0, 0));
    EXPECT_EQ(kNormalUnion, NiVec3(1, 0, 0));

    NiUnionBV kOther;
    kOther.AddChild(new NiSphereBV(1.0f, {20, 0, 0}));
    kOther.AddChild(new NiSphereBV(1.0f, {-10, 3, 0}));
    // Child 1 of kOther starts 3 above child 0 of kUnion and comes down 2, so both unions record a
    // hit, each with its own index.
    EXPECT_TRUE(NiBoundingVolume::TestPair(1.0f, kUnion, {}, kOther, {0, -2, 0}));
    EXPECT_EQ(kUnion.GetHitIndex(), 0u);
    EXPECT_EQ(kOther.GetHitIndex(), 1u);

    const NiUnionBV kEmpty;
    EXPECT_FALSE(NiBoundingVolume::TestPair(1.0f, kEmpty, {}, kSphere, {}));
    EXPECT_TRUE(NiBoundingVolume::TestTriangle(1.0f, kUnion, {}, {0, 0, 0.5f}, {1, 0, 0.5f}, {0, 1, 0.5f}, {}));
    // The corner (0, 0, 0.5) lies inside child 1. The index was 0 after the previous query, so the
    // triangle test must have written it.
    EXPECT_EQ(kUnion.GetHitIndex(), 1u);
}

TEST(Volumes, WrapSphereSharesOneVolume)
{
    NiBoundingVolume* pkFirst = NiBoundingVolume::WrapSphere(NiSphere({1, 2, 3}, 4));
    NiBoundingVolume* pkSecond = NiBoundingVolume::WrapSphere(NiSphere({0, 0, 0}, 2));
    ASSERT_NE(pkFirst, nullptr);
    // The second call refills the same object, so the first sphere's values are gone; a caller
    // must finish with one result before wrapping again.
    EXPECT_EQ(pkFirst, pkSecond);
    EXPECT_EQ(static_cast<NiSphereBV*>(pkSecond)->GetRadius(), 2.0f);
}

TEST(Volumes, LibraryStopEmptiesTheTablesAndStartRefillsThem)
{
    const NiSphereBV kA(1.0f, {0, 0, 0});
    ASSERT_TRUE(NiBoundingVolume::TestPair(0.0f, kA, {}, kA, {}));
    NiCollisionLibraryStart();  // already started: nothing changes
    NiCollisionLibraryStop();
    EXPECT_FALSE(NiCollisionLibraryIsStarted());
    EXPECT_FALSE(NiBoundingVolume::TestPair(0.0f, kA, {}, kA, {}));
    EXPECT_EQ(NiBoundingVolume::WrapSphere(NiSphere()), nullptr);
    // The library state is shared by the whole process, so leaving it stopped would make pair
    // queries in later tests return false.
    NiCollisionLibraryStart();
    EXPECT_TRUE(NiBoundingVolume::TestPair(0.0f, kA, {}, kA, {}));
}

}  // namespace
