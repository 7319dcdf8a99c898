/*
 * Drops a small square mesh onto a larger one and checks when and where they touch, once with box
 * trees and once with plain triangles. Square builds a mesh with its collision data,
 * NiCollisionGroup runs the step, and RecordContact fills the global gkContacts that the tests
 * read. That list outlives a pass, so each mode clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/group/ni_collision_group.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// A square of side fSide at height z made of two triangles facing up.
NiTriShape* Square(float fSide, const NiVec3& kAt, NiCollisionData::CollisionMode eMode, const NiVec3& kVelocity)
{
    // Both triangles run counter-clockwise seen from above, which makes their normals point to +z.
    // They share the diagonal from vertex 0 to vertex 2.
    auto* pkShape = new NiTriShape(4, new NiVec3[4]{{0, 0, 0}, {fSide, 0, 0}, {fSide, fSide, 0}, {0, fSide, 0}},
                                   nullptr, nullptr, nullptr, 0, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
    NiXform kXform;
    kXform.m_kTranslate = kAt;
    pkShape->SetLocalTransform(kXform);
    auto* pkData = new NiCollisionData(pkShape);
    pkData->SetPropagationMode(eMode);
    pkData->SetCollideCallback(RecordContact);
    pkData->SetWorldVelocity(kVelocity);
    // The update turns the local translation into the world transform, so it has to run before the
    // world vertices are made.
    pkShape->RunUpdate(0.0f, false);
    pkData->CreateWorldVertices();
    return pkShape;
}

float FirstTime()
{
    // An empty list yields 1e30, so callers assert that there are contacts first.
    float fFirst = 1e30f;
    for (const NiCollisionIntersect& kContact : gkContacts)
        fFirst = std::min(fFirst, kContact.m_fTime);
    return fFirst;
}

}  // namespace

TEST(MeshPairTraversal, FallingMeshesMeetByEveryMeshMode)
{
    for (NiCollisionData::CollisionMode eMode : {NiCollisionData::USE_OBBS, NiCollisionData::USE_TRIANGLES}) {
        gkContacts.clear();
        ObjectRef<NiTriShape> spFloor = Square(4, {0, 0, 0}, eMode, NiVec3::ZERO);
        // The tile lies wholly inside the floor's outline and falls 2 units at speed 4, so contact
        // comes at 2 / 4 = 0.5.
        ObjectRef<NiTriShape> spTile = Square(1, {1.2f, 1.3f, 2}, eMode, {0, 0, -4});
        NiCollisionGroup kGroup;
        kGroup.AddCollider(spTile, false, -1, 1);
        kGroup.AddCollidee(spFloor, false, -1, 1);
        kGroup.TestCollisions(1.0f);
        ASSERT_FALSE(gkContacts.empty()) << eMode;
        EXPECT_NEAR(FirstTime(), 0.5f, 1e-5f) << eMode;
        for (const NiCollisionIntersect& kContact : gkContacts)
            EXPECT_NEAR(kContact.m_kPoint.z, 0.0f, 1e-4f) << eMode;
    }
}

TEST(MeshPairTraversal, MeshesThatStayApartReportNothing)
{
    for (NiCollisionData::CollisionMode eMode : {NiCollisionData::USE_OBBS, NiCollisionData::USE_TRIANGLES}) {
        gkContacts.clear();
        ObjectRef<NiTriShape> spFloor = Square(4, {0, 0, 0}, eMode, NiVec3::ZERO);
        // At speed 1 the tile ends the step at z = 1, still above the floor.
        ObjectRef<NiTriShape> spTile = Square(1, {1.2f, 1.3f, 2}, eMode, {0, 0, -1});
        NiCollisionGroup kGroup;
        kGroup.AddCollider(spTile, false, -1, 1);
        kGroup.AddCollidee(spFloor, false, -1, 1);
        kGroup.TestCollisions(1.0f);
        EXPECT_TRUE(gkContacts.empty()) << eMode;
    }
}
