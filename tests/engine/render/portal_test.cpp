/*
 * Places a camera in a small house of two rooms and compares the draw calls that reach a recording
 * renderer, which shows what is visible through the doorways and in what order. Rendering starts
 * at the room group, which looks for the room around the camera; that room draws what lies behind
 * its exit portals and then its own fixtures. Where no room is found, the last room or the group's
 * shell takes over. Other tests cover the room lists and walls, and what survives saving and
 * loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/portal/ni_old_wall.h"
#include "engine/core/portal/ni_portal.h"
#include "engine/core/portal/ni_room.h"
#include "engine/core/portal/ni_room_group.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/render/camera/ni_camera.h"
#include "tests/engine/render/geometry_fixture.h"
#include "tests/engine/render/recording_renderer.h"

using namespace GeometryFixture;
using Calls = std::vector<std::string>;

namespace {

// Two rooms along x: room A for x in [0, 10), room B for x in [10, 20),
// each with a quad fixture, joined both ways by a doorway at x = 10.
struct House {
    // The references own the renderer, the camera and the group. The raw pointers stay valid
    // because the constructor hangs the rooms below the group, and the portals below the rooms as
    // exit portals.
    ObjectRef<RecordingRenderer> m_spRenderer = new RecordingRenderer;
    ObjectRef<NiCamera> m_spCamera = new NiCamera;
    ObjectRef<NiRoomGroup> m_spGroup = new NiRoomGroup;
    NiRoom* m_pkA = new NiRoom;
    NiRoom* m_pkB = new NiRoom;
    NiPortal* m_pkAToB = nullptr;
    NiPortal* m_pkBToA = nullptr;

    // Builds a square in the plane x = fX, centred on the x axis, with its corners listed around
    // the edge. The adjoiner is the room seen through it and may be null.
    static NiPortal* Doorway(float fX, NiAVObject* pkAdjoiner, float fHalf = 1.0f)
    {
        const NiVec3 akCorners[] = {{fX, -fHalf, -fHalf}, {fX, fHalf, -fHalf}, {fX, fHalf, fHalf}, {fX, -fHalf, fHalf}};
        return new NiPortal(4, akCorners, pkAdjoiner, true);
    }

    House()
    {
        m_spCamera->SetViewFrustum(NiViewVolume(-1, 1, 1, -1, 0.5f, 1000, false));
        m_spCamera->SetRenderer(m_spRenderer);
        m_spCamera->SetScene(m_spGroup);
        m_pkA->SetName("A");
        m_pkB->SetName("B");
        // A point is inside when its distance to every wall plane is not negative. For x = 5 the
        // two walls of A give 5 - 0 and -5 + 10, both 5; for x = 12 the second gives -2, so the
        // point is outside.
        m_pkA->AddWall(NiPlaneEq(NiVec3(1, 0, 0), 0.0f));
        m_pkA->AddWall(NiPlaneEq(NiVec3(-1, 0, 0), -10.0f));
        m_pkB->AddWall(NiPlaneEq(NiVec3(1, 0, 0), 10.0f));
        m_pkB->AddWall(NiPlaneEq(NiVec3(-1, 0, 0), -20.0f));
        NiTriShape* pkInA = Quad("in A");
        pkInA->SetTranslation(5, -0.5f, -0.5f);
        NiTriShape* pkInB = Quad("in B");
        pkInB->SetTranslation(15, -0.5f, -0.5f);
        m_pkA->AddFixture(pkInA);
        m_pkB->AddFixture(pkInB);
        m_pkAToB = Doorway(10, m_pkB);
        m_pkBToA = Doorway(10, m_pkA);
        // Each portal is listed twice, as the exit of the room it is seen from and as the entry of
        // the room it leads to.
        m_pkA->AddExitPortal(m_pkAToB);
        m_pkB->AddEntryPortal(m_pkAToB);
        m_pkB->AddExitPortal(m_pkBToA);
        m_pkA->AddEntryPortal(m_pkBToA);
        m_spGroup->AddChild(m_pkA);
        m_spGroup->AddChild(m_pkB);
        // The room list is separate from the child list, so each room has to be entered in both.
        m_spGroup->AddRoom(m_pkA);
        m_spGroup->AddRoom(m_pkB);
    }

    // Both updates and the property refresh must precede Render, since moving the camera changes
    // only its local transform. The log is cleared just before rendering, and only names that
    // begin with Draw are returned, so frame and camera calls do not show up in the expectations.
    Calls Draw(float fX, float fYaw = 0.0f)
    {
        m_spCamera->SetTranslation(fX, 0, 0);
        m_spCamera->m_localRotate.FromEulerAnglesXYZ(0, fYaw, 0);
        m_spCamera->RunUpdate(0.0f, false);
        m_spGroup->RunUpdate(0.0f, false);
        m_spGroup->RefreshPropertyState();
        m_spRenderer->m_kCalls.clear();
        m_spCamera->Render();
        Calls kDraws;
        for (const std::string& kCall : m_spRenderer->m_kCalls) {
            if (kCall.rfind("Draw", 0) == 0) {
                kDraws.push_back(kCall);
            }
        }
        return kDraws;
    }
};

TEST(Portals, RoomsJoinedBothWaysDrawOnceEachAndRestoreTheCamera)
{
    House kHouse;
    // Taken by value, because rendering through a portal narrows the camera's own frustum for a
    // while.
    const NiViewVolume kBefore = kHouse.m_spCamera->GetViewFrustum();
    // Exit portals come before fixtures among a room's children.
    EXPECT_EQ(kHouse.Draw(2), (Calls{"DrawTriShape in B", "DrawTriShape in A"}));
    EXPECT_EQ(kHouse.m_spGroup->GetLastRoom(), kHouse.m_pkA);
    const NiViewVolume& kAfter = kHouse.m_spCamera->GetViewFrustum();
    EXPECT_EQ(kAfter.m_fLeft, kBefore.m_fLeft);
    EXPECT_EQ(kAfter.m_fTop, kBefore.m_fTop);
    // 63 has six bits set, one for each frustum plane, so culling is complete again for the next
    // frame.
    EXPECT_EQ(kHouse.m_spCamera->GetActivePlanes(), 63u);
    EXPECT_TRUE(kHouse.m_pkAToB->GetActive());
    EXPECT_TRUE(kHouse.m_pkBToA->GetActive());
    // From x = 12 looking along +x, the doorway at 10 is behind the camera, and A is not reached.
    EXPECT_EQ(kHouse.Draw(12), (Calls{"DrawTriShape in B"}));
}

TEST(Portals, PortalOutsideTheViewDrawsNothingBehindIt)
{
    House kHouse;
    // Turned 90 degrees away, the doorway lies wholly to one side.
    EXPECT_EQ(kHouse.Draw(2, 1.5707963f), (Calls{}));
    // Standing in the doorway's plane, a vertex lies behind the camera: the
    // room behind draws through the unchanged frustum.
    EXPECT_EQ(kHouse.Draw(9.9f), (Calls{"DrawTriShape in B"}));
}

TEST(Portals, GroupWithoutARoomKeepsTheLastOrDrawsItsShell)
{
    House kHouse;
    // Makes B the last room before the camera leaves the house.
    kHouse.Draw(12);
    // Outside every room, looking back: the last room (B) still draws.
    const Calls kBack = kHouse.Draw(50, 3.14159265f);
    // Looks for one call instead of comparing the whole list, since the view back from B may also
    // take in A.
    EXPECT_NE(std::find(kBack.begin(), kBack.end(), "DrawTriShape in B"), kBack.end());
    EXPECT_EQ(kHouse.m_spGroup->GetLastRoom(), kHouse.m_pkB);
    NiNode* pkShell = new NiNode;
    NiTriShape* pkOutside = Quad("outside");
    pkOutside->SetTranslation(60, -0.5f, -0.5f);
    pkShell->AddChild(pkOutside);
    // With a shell set, a camera outside all rooms draws the shell 10 units ahead instead of the
    // last room, which is then forgotten.
    kHouse.m_spGroup->SetShell(pkShell);
    kHouse.m_spGroup->AddChild(pkShell);
    EXPECT_EQ(kHouse.Draw(50), (Calls{"DrawTriShape outside"}));
    EXPECT_EQ(kHouse.m_spGroup->GetLastRoom(), nullptr);
}

TEST(Portals, ListsKeepOneEntryAndWallsBoundRooms)
{
    ObjectRef<NiRoom> spRoom = new NiRoom;
    // A room without walls has nothing to exclude a point and contains even far ones.
    EXPECT_TRUE(spRoom->ContainsPoint(NiVec3(1e6f, -1e6f, 0)));
    NiPortal* pkPortal = House::Doorway(0, nullptr);
    spRoom->AddExitPortal(pkPortal);
    // Adding the same portal again changes neither the portal list nor the child list. Removal
    // hands the portal back and takes it out of both; a second removal returns null.
    spRoom->AddExitPortal(pkPortal);
    EXPECT_EQ(spRoom->GetExitPortalCount(), 1u);
    EXPECT_EQ(spRoom->GetChildCount(), 1u);
    EXPECT_EQ(spRoom->RemoveExitPortal(pkPortal).Get(), pkPortal);
    EXPECT_EQ(spRoom->RemoveExitPortal(pkPortal).Get(), nullptr);
    EXPECT_EQ(spRoom->GetChildCount(), 0u);
}

TEST(Portals, HouseSurvivesSaveAndLoad)
{
    House kHouse;
    kHouse.m_spGroup->RunUpdate(0.0f, false);
    ObjectRef<NiObject> spLoaded = RoundTrip(kHouse.m_spGroup);
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    EXPECT_TRUE(kHouse.m_spGroup->Matches(spLoaded));
    auto* pkGroup = static_cast<NiRoomGroup*>(spLoaded.Get());
    EXPECT_EQ(pkGroup->GetRoomCount(), 2u);
    // The loaded rooms need an update before they can be searched by a world position. x = 15 lies
    // in the second room, which kept its place as child 1.
    pkGroup->RunUpdate(0.0f, false);
    EXPECT_EQ(pkGroup->FindRoom(NiVec3(15, 0, 0)).Get(), pkGroup->GetChildAt(1));
}

TEST(Portals, OldWallOutsideARoomSavesUnderItsFileNameAndLoadsAgain)
{
    ObjectRef<NiOldWall> spWall = new NiOldWall;
    spWall->SetModelPlane(NiPlaneEq(NiVec3(0, 1, 0), 2.0f));
    ObjectRef<NiObject> spLoaded = RoundTrip(spWall);
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    // The cast gives null for another type, so this also proves that the saved type name leads
    // back to the same class.
    const auto* pkWall = NiDynamicCast<NiOldWall>(spLoaded.Get());
    ASSERT_NE(pkWall, nullptr);
    EXPECT_TRUE(pkWall->GetModelPlane().Equals(spWall->GetModelPlane()));
}

}  // namespace
