/*
 * Drives NiCollisionGroup through whole test passes over small scenes. Ball and Floor build
 * objects whose collide callback is RecordContact, the tests add them as colliders or collidees,
 * and TestCollisions then fills gkContacts for comparison. That list and giContactReturn are
 * shared by the whole program, so a test that reads contacts resets both before its pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/group/ni_collision_group.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "tests/engine/collision/collision_test_support.h"

namespace {

// A node at x with a sphere volume of radius 1 and the recording callback.
NiNode* Ball(float fX, NiCollisionData::CollisionMode eMode = NiCollisionData::NONE)
{
    NiNode* pkNode = new NiNode;
    NiXform kXform;
    kXform.m_kTranslate = {fX, 0, 0};
    pkNode->SetLocalTransform(kXform);
    NiCollisionData* pkData = new NiCollisionData(pkNode);
    pkData->SetPropagationMode(eMode);
    pkData->SetModelABV(new NiSphereBV(1.0f, {0, 0, 0}));
    pkData->SetCollideCallback(RecordContact);
    // The update comes last, so it runs with both the new transform and the volume in place.
    pkNode->RunUpdate(0.0f, false);
    return pkNode;
}

// A triangle facing up at height z, wide enough to catch the balls.
NiTriShape* Floor(float fZ)
{
    // The winding decides which way the floor faces: the edges (20, 0, 0) and (10, 20, 0) have the
    // cross product (0, 0, 400), so the normal is +z.
    NiTriShape* pkShape = new NiTriShape(3, new NiVec3[3]{{-10, -10, fZ}, {10, -10, fZ}, {0, 10, fZ}}, nullptr, nullptr,
                                         nullptr, 0, 0, 1, new uint16_t[3]{0, 1, 2});
    NiCollisionData* pkData = new NiCollisionData(pkShape);
    pkData->SetPropagationMode(NiCollisionData::USE_TRIANGLES);
    pkData->SetCollideCallback(RecordContact);
    pkShape->RunUpdate(0.0f, false);
    pkData->CreateWorldVertices();
    return pkShape;
}

TEST(CollisionGroup, PassOrderAndSkippedColliders)
{
    ObjectRef<NiNode> spA = Ball(0), spB = Ball(1.5f), spC = Ball(3.0f);
    NiCollisionGroup kGroup;
    kGroup.AddCollider(spA, true, -1, 1);
    kGroup.AddCollider(spB, true, -1, 1);
    kGroup.AddCollidee(spC, true, -1, 1);
    gkContacts.clear();
    giContactReturn = 0;
    kGroup.RefreshColliderBounds();
    kGroup.TestCollisions(1.0f);
    // (A, B) and (B, C) touch; (A, C) are 3 apart. Each contact reaches both callbacks.
    ASSERT_EQ(gkContacts.size(), 4u);
    // The collider pair (A, B) is reported before the collider and collidee pair (B, C). Entries 0
    // and 1 are the two callbacks of the first pair, entries 2 and 3 those of the second.
    EXPECT_EQ(gkContacts[0].m_pkRoot0, spA.Get());
    EXPECT_EQ(gkContacts[1].m_pkRoot0, spB.Get());
    EXPECT_EQ(gkContacts[2].m_pkRoot0, spB.Get());
    EXPECT_EQ(gkContacts[2].m_pkRoot1, spC.Get());

    // B takes part in both touching pairs, so turning off B alone must empty the list.
    NiCollisionData::FromObject(spB)->SetPropagationMode(NiCollisionData::NO_TEST);
    gkContacts.clear();
    kGroup.TestCollisions(1.0f);
    EXPECT_TRUE(gkContacts.empty());

    // RemoveObject is given no list to look in: it must find A among the colliders and C among the
    // collidees. B is then the last entry, left for RemoveAll.
    kGroup.RemoveObject(spA);
    EXPECT_EQ(kGroup.GetColliderCount(), 1u);
    kGroup.RemoveObject(spC);
    EXPECT_EQ(kGroup.GetCollideeCount(), 0u);
    kGroup.RemoveAll();
    EXPECT_EQ(kGroup.GetColliderCount(), 0u);
}

TEST(CollisionGroup, MovingVolumeAgainstTriangles)
{
    ObjectRef<NiNode> spBall = Ball(0);
    NiXform kXform;
    kXform.m_kTranslate = {0, 0, 3};
    spBall->SetLocalTransform(kXform);
    // Ball already ran an update at z = 0, so the move to z = 3 needs another one.
    spBall->RunUpdate(0.0f, false);
    NiCollisionData::FromObject(spBall)->SetWorldVelocity({0, 0, -3});
    ObjectRef<NiTriShape> spFloor = Floor(0);

    NiCollisionGroup kGroup;
    kGroup.AddCollider(spBall, false, -1, 1);
    kGroup.AddCollidee(spFloor, false, -1, 1);
    gkContacts.clear();
    giContactReturn = 0;
    kGroup.RefreshColliderBounds();
    kGroup.TestCollisions(1.0f);
    // The triangles' side comes first; each callback finds itself as root 0,
    // its own normal in slot 0 and the other side's in slot 1.
    ASSERT_GE(gkContacts.size(), 2u);
    EXPECT_EQ(gkContacts[0].m_pkRoot0, spFloor.Get());
    EXPECT_EQ(gkContacts[0].m_kNormal0, NiVec3(0, 0, 1));
    const NiCollisionIntersect& kContact = gkContacts[1];
    EXPECT_EQ(kContact.m_pkRoot0, spBall.Get());
    // Roots and normals swap for the second callback, but m_pkObject0 still names the floor.
    EXPECT_EQ(kContact.m_pkObject0, spFloor.Get());
    // The ball's lowest point starts at z = 2 and falls at speed 3, so it meets the floor at 2/3
    // of the step. The time may be off by 1/16, while the point must lie on the floor far more
    // closely.
    EXPECT_NEAR(kContact.m_fTime, 2.0f / 3.0f, 1.0f / 16.0f);
    EXPECT_NEAR(kContact.m_kPoint.z, 0.0f, 1e-4f);
    EXPECT_EQ(kContact.m_kNormal0, NiVec3(0, 0, -1));
    EXPECT_EQ(kContact.m_kNormal1, NiVec3(0, 0, 1));
}

TEST(CollisionGroup, GeometryWithoutVolumeGetsAFittedBox)
{
    ObjectRef<NiTriShape> spFloor = Floor(0);
    // Floor attaches no model volume, so a box found after the pass was made by the group's own
    // work. Contacts are not looked at here, which is why the list is not cleared.
    NiCollisionData::FromObject(spFloor)->SetPropagationMode(NiCollisionData::USE_OBBS);
    ObjectRef<NiTriShape> spOther = Floor(0.5f);
    NiCollisionData::FromObject(spOther)->SetPropagationMode(NiCollisionData::NONE);
    NiCollisionGroup kGroup;
    kGroup.AddCollider(spFloor, false, -1, 1);
    kGroup.AddCollidee(spOther, false, -1, 1);
    kGroup.TestCollisions(1.0f);
    ASSERT_NE(NiCollisionData::FromObject(spFloor)->GetModelABV(), nullptr);
    EXPECT_EQ(NiCollisionData::FromObject(spFloor)->GetModelABV()->Type(), NiBoundingVolume::BOX_BV);
}

}  // namespace
