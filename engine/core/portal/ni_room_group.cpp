/*
 * Draws the one room that contains the camera, leaving that room's portals to bring in others.
 * AppendVisible tries the room used last before searching the list, and falls back on the shell,
 * or on the last room when there is no shell. The shell and the rooms are held by the group's own
 * references and are not made children here. Room order decides searches, so saving writes the
 * list in reverse and loading turns it round again.
 */
#include "engine/core/portal/ni_room_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/portal/ni_room.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiRoomGroup, NiNode)
NI_IMPLEMENT_CREATE(NiRoomGroup)

NiRoomGroup::~NiRoomGroup() = default;

// Null and rooms already listed are ignored.
void NiRoomGroup::AddRoom(NiRoom* pkRoom)
{
    if (pkRoom && std::find(m_kRooms.begin(), m_kRooms.end(), pkRoom) == m_kRooms.end()) {
        m_kRooms.emplace_back(pkRoom);
    }
}

ObjectRef<NiRoom> NiRoomGroup::FindRoom(const NiVec3& kPoint) const
{
    // Where rooms overlap, the first in the list wins.
    for (const ObjectRef<NiRoom>& spRoom : m_kRooms) {
        if (spRoom->ContainsPoint(kPoint)) {
            return spRoom;
        }
    }
    return nullptr;
}

void NiRoomGroup::AppendVisible(NiCamera& kCamera)
{
    const NiVec3& kPosition = kCamera.GetWorldLocation();
    // Testing the last room first can save the search, and where rooms overlap it keeps the choice
    // steady.
    ObjectRef<NiRoom> spRoom = (m_spLastRoom && m_spLastRoom->ContainsPoint(kPosition)) ? m_spLastRoom
                                                                                        : FindRoom(kPosition);
    if (spRoom) {
        m_spLastRoom = spRoom;
        spRoom->Cull(kCamera);
    } else if (m_spShell) {
        m_spLastRoom = nullptr;
        m_spShell->Cull(kCamera);
    } else if (m_spLastRoom) {
        // Outside every room and without a shell, the last room goes on being drawn instead of
        // nothing.
        m_spLastRoom->Cull(kCamera);
    }
}

void NiRoomGroup::ReadBody(NiObjectStream& kStream)
{
    NiNode::ReadBody(kStream);
    kStream.ReadLink();
    kStream.ReadLinkList();
}

void NiRoomGroup::ResolveLinks(NiObjectStream& kStream)
{
    NiNode::ResolveLinks(kStream);
    m_spShell = kStream.NextLinkedAs<NiNode>("a room group's shell link names an object of another class");
    // Newer files list the rooms tail first, each added at the head; older
    // ones head first. A room listed twice keeps its first place.
    const bool bAtHead = kStream.GetFileVersion() > NiStreamVersion(4, 1, 0, 7);
    std::vector<NiRoom*> kRooms =
        kStream.NextLinkedDistinct<NiRoom>("a room group's room link names an object of another class", m_kRooms);
    if (bAtHead) {
        std::reverse(kRooms.begin(), kRooms.end());
    }
    // A newer file that lists C, B, A gives A, B, C after the reversal; putting them in front
    // matches adding each at the head.
    m_kRooms.insert(bAtHead ? m_kRooms.begin() : m_kRooms.end(), kRooms.begin(), kRooms.end());
}

bool NiRoomGroup::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiNode::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spShell) {
        m_spShell->EnlistLinked(kStream);
    }
    for (const ObjectRef<NiRoom>& spRoom : m_kRooms) {
        spRoom->EnlistLinked(kStream);
    }
    return true;
}

void NiRoomGroup::AfterLinks(NiObjectStream& kStream)
{
    NiNode::AfterLinks(kStream);
    // Rooms and the shell must not hold the group, or it would hold itself.
    auto HoldsGroup = [this](const NiAVObject* pkObject) {
        // The climb starts at the group itself, so a group linked as its own shell is caught too.
        for (const NiAVObject* pkUp = this; pkUp; pkUp = pkUp->GetParent()) {
            if (pkUp == pkObject) {
                return true;
            }
        }
        return false;
    };
    if ((m_spShell && HoldsGroup(m_spShell)) ||
        std::any_of(m_kRooms.begin(), m_kRooms.end(), [&](const ObjectRef<NiRoom>& r) { return HoldsGroup(r); })) {
        kStream.Fail("a room group holds one of its own ancestors");
    }
}

void NiRoomGroup::DetachLinks()
{
    NiNode::DetachLinks();
    m_spShell = nullptr;
    m_kRooms.clear();
    // The remembered room is a counted reference too and would keep that room alive.
    m_spLastRoom = nullptr;
}

void NiRoomGroup::WriteBody(NiObjectStream& kStream) const
{
    NiNode::WriteBody(kStream);
    kStream.WriteLink(m_spShell);
    kStream.Write(GetRoomCount());
    // Tail first, the order ResolveLinks reverses for newer files.
    for (auto kIter = m_kRooms.rbegin(); kIter != m_kRooms.rend(); ++kIter) {
        kStream.WriteLink(*kIter);
    }
}

bool NiRoomGroup::Matches(const NiObject* pkOther) const
{
    if (!NiNode::Matches(pkOther)) {
        return false;
    }
    const auto* pkGroup = static_cast<const NiRoomGroup*>(pkOther);
    if (!NiObjectsMatch(m_spShell, pkGroup->m_spShell)) {
        return false;
    }
    return std::equal(m_kRooms.begin(), m_kRooms.end(), pkGroup->m_kRooms.begin(), pkGroup->m_kRooms.end(),
                      [](const ObjectRef<NiRoom>& a, const ObjectRef<NiRoom>& b) { return a->Matches(b); });
}
