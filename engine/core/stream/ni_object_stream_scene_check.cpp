#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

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
