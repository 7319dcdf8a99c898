#pragma once

#include <memory>
#include <vector>

#include "engine/collision/group/ni_collision_group_record.h"

// The colliders (moving objects tested against each other and against the
// collidees) and collidees of one kind of world. Contacts reach the collide
// callbacks of the objects' collision data.
class NiCollisionGroup {
public:
    NiCollisionGroup() = default;
    NiCollisionGroup(const NiCollisionGroup&) = delete;
    NiCollisionGroup& operator=(const NiCollisionGroup&) = delete;

    // With the create flag, objects of the sub-tree without collision data
    // get some first. Duplicates are not checked.
    void AddCollider(NiAVObject* pkObject, bool bCreateData, int32_t iMaxDepth, int32_t iLeafSize);
    void AddCollidee(NiAVObject* pkObject, bool bCreateData, int32_t iMaxDepth, int32_t iLeafSize);
    // The first collider (else collidee) standing for the object; the last
    // record takes its place.
    void RemoveObject(NiAVObject* pkObject);
    void RemoveAll();
    // Places every collider's world volume.
    void RefreshColliderBounds();
    // Colliders against later colliders, then against every collidee.
    void TestCollisions(float fStep);

    uint32_t GetColliderCount() const { return uint32_t(m_kColliders.size()); }
    uint32_t GetCollideeCount() const { return uint32_t(m_kCollidees.size()); }

private:
    std::vector<std::unique_ptr<NiCollisionGroupRecord>> m_kColliders;
    std::vector<std::unique_ptr<NiCollisionGroupRecord>> m_kCollidees;
};
