#pragma once

#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

class NiRoom;

// Rooms of an indoor scene: draws the room holding the camera, or the shell
// when the camera is in no room.
class NiRoomGroup : public NiNode {
    NI_DECLARE_CLASS(NiRoomGroup);
    NI_DECLARE_CREATE;

public:
    NiRoomGroup() = default;
    ~NiRoomGroup() override;

    NiNode* GetShell() const { return m_spShell; }
    void SetShell(NiNode* pkShell) { m_spShell = pkShell; }
    void AddRoom(NiRoom* pkRoom);
    uint32_t GetRoomCount() const { return static_cast<uint32_t>(m_kRooms.size()); }
    NiRoom* GetLastRoom() const { return m_spLastRoom; }
    // The first room holding the point, or null.
    ObjectRef<NiRoom> FindRoom(const NiVec3& kPoint) const;

    void AppendVisible(NiCamera& kCamera) override;

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void AfterLinks(NiObjectStream& kStream) override;
    void DetachLinks() override;

private:
    ObjectRef<NiNode> m_spShell;
    std::vector<ObjectRef<NiRoom>> m_kRooms;
    ObjectRef<NiRoom> m_spLastRoom;
};
