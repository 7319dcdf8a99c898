#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

#include <memory_resource>
#include <unordered_map>

std::vector<ObjectRef<NiObject>> NiObjectStream::HoldSceneChildren() const
{
    // Only a child held by more than its entry and its parent can outlive
    // the parent; the rest are not looked at.
    std::vector<ObjectRef<NiObject>> kChildren;
    for (const Entry& kEntry : m_kObjects) {
        NiObject* pkObject = kEntry.m_spObject;
        const uint32_t uiEntryUses = 1u + (kEntry.m_spLinkObject == pkObject ? 1u : 0u) +
                                     (kEntry.m_spAfterLinksObject == pkObject ? 1u : 0u);
        if (!pkObject || pkObject->GetRefCount() <= uiEntryUses + 1)
            continue;
        const NiAVObject* pkScene = NiDynamicCast<NiAVObject>(pkObject);
        if (pkScene && pkScene->GetParent())
            kChildren.emplace_back(pkObject);
    }
    return kChildren;
}

bool NiObjectStream::SceneChildOrphaned(const std::vector<ObjectRef<NiObject>>& kChildren)
{
    // A child that lost its parent stays only when another holder than this
    // list keeps it.
    for (const ObjectRef<NiObject>& spChild : kChildren) {
        if (!static_cast<const NiAVObject*>(spChild.Get())->GetParent() && spChild->GetRefCount() > 1)
            return true;
    }
    return false;
}

bool NiObjectStream::SceneParentsLoop() const
{
    // Each object seen is tagged with the walk that reached it first; a walk
    // that meets its own tag has gone round a loop. The tags live in one pool.
    std::pmr::monotonic_buffer_resource kPool;
    std::pmr::unordered_map<const NiAVObject*, uint32_t> kWalkOf(&kPool);
    kWalkOf.reserve(m_kObjects.size());
    for (uint32_t i = 0; i < m_kObjects.size(); ++i) {
        const NiAVObject* pkUp = NiDynamicCast<NiAVObject>(m_kObjects[i].m_spLinkObject.Get());
        for (; pkUp; pkUp = pkUp->GetParent()) {
            const auto [kIter, bFirst] = kWalkOf.emplace(pkUp, i);
            if (!bFirst) {
                if (kIter->second == i) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}
