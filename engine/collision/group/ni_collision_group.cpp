/*
 * Holds the records of two lists and feeds their pairs to NiCollisionTraversal. The group owns the
 * records but only points at the scene objects, so an object must be removed before it is
 * destroyed. TestCollisions reads world volumes without placing them, so RefreshColliderBounds or
 * a world update has to come first.
 */
#include "engine/collision/group/ni_collision_group.h"

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/group/ni_collision_traversal.h"
#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/scene/ni_av_object.h"

namespace {

// An object without collision data of its own is not skipped, since its descendants may have some.
bool Skipped(const NiCollisionGroupRecord& kRecord)
{
    const NiCollisionData* pkData = NiCollisionData::FromObject(kRecord.m_pkObject);
    return pkData && pkData->GetPropagationMode() == NiCollisionData::NO_TEST;
}

bool RemoveFrom(std::vector<std::unique_ptr<NiCollisionGroupRecord>>& kRecords, NiAVObject* pkObject)
{
    for (size_t i = 0; i < kRecords.size(); ++i) {
        if (kRecords[i]->m_pkObject == pkObject) {
            // The last record fills the gap, so removal needs no shifting but changes the test
            // order. If the match is itself the last, the self-move leaves it in place and
            // pop_back frees it.
            kRecords[i] = std::move(kRecords.back());
            kRecords.pop_back();
            return true;
        }
    }
    return false;
}

}  // namespace

void NiCollisionGroup::AddCollider(NiAVObject* pkObject, bool bCreateData, int32_t iMaxDepth, int32_t iLeafSize)
{
    if (bCreateData)
        NiCollisionHelpers::CreateCollisionData(pkObject);
    m_kColliders.push_back(std::make_unique<NiCollisionGroupRecord>(pkObject, iMaxDepth, iLeafSize));
}

void NiCollisionGroup::AddCollidee(NiAVObject* pkObject, bool bCreateData, int32_t iMaxDepth, int32_t iLeafSize)
{
    if (bCreateData)
        NiCollisionHelpers::CreateCollisionData(pkObject);
    m_kCollidees.push_back(std::make_unique<NiCollisionGroupRecord>(pkObject, iMaxDepth, iLeafSize));
}

void NiCollisionGroup::RemoveObject(NiAVObject* pkObject)
{
    // An object in both lists loses only its collider record; a second call removes the collidee.
    if (!RemoveFrom(m_kColliders, pkObject))
        RemoveFrom(m_kCollidees, pkObject);
}

void NiCollisionGroup::RemoveAll()
{
    m_kColliders.clear();
    m_kCollidees.clear();
}

void NiCollisionGroup::RefreshColliderBounds()
{
    for (const auto& spRecord : m_kColliders) {
        if (NiCollisionData* pkData = NiCollisionData::FromObject(spRecord->m_pkObject))
            pkData->RefreshWorldABV();
    }
}

void NiCollisionGroup::TestCollisions(float fStep)
{
    for (size_t i = 0; i < m_kColliders.size(); ++i) {
        if (Skipped(*m_kColliders[i]))
            continue;
        // Starting at i + 1 tests each pair of records once and no record against itself: 3
        // colliders and 2 collidees make 3 + 6 = 9 pairs. Callbacks must not add or remove records
        // meanwhile, as that would invalidate the references and iterators in use.
        for (size_t j = i + 1; j < m_kColliders.size(); ++j) {
            if (!Skipped(*m_kColliders[j]))
                NiCollisionTraversal::CollidePair(fStep, *m_kColliders[i], *m_kColliders[j]);
        }
        for (const auto& spCollidee : m_kCollidees) {
            if (!Skipped(*spCollidee))
                NiCollisionTraversal::CollidePair(fStep, *m_kColliders[i], *spCollidee);
        }
    }
}
