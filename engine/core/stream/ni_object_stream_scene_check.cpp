#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

std::vector<ObjectRef<NiObject>> NiObjectStream::HoldSceneChildren() const
{
    std::vector<ObjectRef<NiObject>> kChildren;
    for (const Entry& kEntry : m_kObjects) {
        const NiAVObject* pkObject = NiDynamicCast<NiAVObject>(kEntry.m_spObject.Get());
        if (pkObject && pkObject->GetParent())
            kChildren.emplace_back(kEntry.m_spObject);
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
