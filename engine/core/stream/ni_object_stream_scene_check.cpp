#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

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

std::vector<NiObjectStream::EffectNodePair> NiObjectStream::HoldUnaffectedNodes() const
{
    std::vector<EffectNodePair> kPairs;
    for (const Entry& kEntry : m_kObjects) {
        auto* pkEffect = NiDynamicCast<NiDynamicEffect>(kEntry.m_spObject.Get());
        if (!pkEffect)
            continue;
        for (uint32_t i = 0; i < pkEffect->GetUnaffectedNodeCount(); ++i)
            kPairs.emplace_back(pkEffect, pkEffect->GetUnaffectedNodeAt(i));
    }
    return kPairs;
}

void NiObjectStream::DropReleasedUnaffectedNodes(std::vector<EffectNodePair>& kPairs)
{
    // A node named in several pairs is held once by each of them.
    std::unordered_map<const NiObject*, uint32_t> kListUses;
    for (const EffectNodePair& kPair : kPairs)
        ++kListUses[kPair.second.Get()];
    for (EffectNodePair& kPair : kPairs) {
        if (kPair.second->GetRefCount() == kListUses[kPair.second.Get()]) {
            static_cast<NiDynamicEffect*>(kPair.first.Get())
                ->RemoveUnaffectedNode(static_cast<NiNode*>(kPair.second.Get()));
        }
    }
    kPairs.clear();
}
