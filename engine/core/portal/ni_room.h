/*
 * Holds a room's planes and its lists of portals and fixtures, and hooks the room into culling,
 * transforms and streaming.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

class NiPortal;

// A convex region bounded by wall planes whose normals point inwards. Its
// children are its exit portals followed by its fixtures.
class NiRoom : public NiNode {
    NI_DECLARE_CLASS(NiRoom);
    NI_DECLARE_CREATE;

public:
    // One wall in room space and in world space; ContainsPoint reads only the world plane, which
    // ComputeWorldTransform refreshes.
    struct Wall {
        NiPlaneEq m_kModelPlane;
        NiPlaneEq m_kWorldPlane;
    };

    NiRoom() = default;
    ~NiRoom() override;

    // Both planes start equal, so until the next ComputeWorldTransform the world plane ignores the
    // room's placement.
    void AddWall(const NiPlaneEq& kModelPlane) { m_kWalls.push_back({kModelPlane, kModelPlane}); }
    uint32_t GetWallCount() const { return static_cast<uint32_t>(m_kWalls.size()); }
    // The index must be below GetWallCount; it is not checked.
    const Wall& GetWall(uint32_t uiIndex) const { return m_kWalls[uiIndex]; }

    void AddExitPortal(NiPortal* pkPortal);
    void AddEntryPortal(NiPortal* pkPortal);
    void AddFixture(NiAVObject* pkFixture);
    ObjectRef<NiPortal> RemoveExitPortal(NiPortal* pkPortal);
    ObjectRef<NiPortal> RemoveEntryPortal(NiPortal* pkPortal);
    uint32_t GetExitPortalCount() const { return static_cast<uint32_t>(m_kExitPortals.size()); }
    uint32_t GetEntryPortalCount() const { return static_cast<uint32_t>(m_kEntryPortals.size()); }

    bool ContainsPoint(const NiVec3& kPoint) const;

    void AppendVisible(NiCamera& kCamera) override;
    void ComputeWorldTransform() override;
    void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative) override;

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void AfterLinks(NiObjectStream& kStream) override;
    void DetachLinks() override;

private:
    void RebuildChildren();

    // Filled only while loading older files; AfterLinks turns them into planes.
    std::vector<ObjectRef<NiAVObject>> m_kOldWalls;
    std::vector<Wall> m_kWalls;
    // Held by reference here without becoming children.
    std::vector<ObjectRef<NiPortal>> m_kEntryPortals;
    // Active state per entry portal, in the same order, meaningful only during AppendVisible.
    std::vector<uint8_t> m_kSavedStates;
    std::vector<ObjectRef<NiPortal>> m_kExitPortals;
    std::vector<ObjectRef<NiAVObject>> m_kFixtures;
    // True while AppendVisible runs, to stop re-entry.
    bool m_bInUse = false;
};
