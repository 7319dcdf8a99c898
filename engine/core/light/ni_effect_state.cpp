// Gathering the dynamic-effect state down the scene graph.

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"

// Exemptions are applied to the inherited set before the node's own effects are added. With bCopy
// false and no exemption, those effects go straight into the parent set; with bCopy true the
// parent set stays unchanged.
ObjectRef<NiEffectSet> NiNode::ApplyEffects(NiEffectSet* pkParentSet, bool bCopy) const
{
    ObjectRef<NiEffectSet> spSet = pkParentSet;
    bool bPrivate = false;
    if (pkParentSet) {
        for (NiDynamicEffect* pkEffect : pkParentSet->GetAllEffects()) {
            if (pkEffect->IsUnaffectedNode(this)) {
                if (!bPrivate) {
                    spSet = new NiEffectSet(*pkParentSet);
                    bPrivate = true;
                }
                spSet->Remove(pkEffect);
            }
        }
    }
    if (m_kEffects.IsEmpty()) {
        return spSet;
    }
    if (!spSet) {
        spSet = new NiEffectSet;
    } else if (!bPrivate && bCopy) {
        spSet = new NiEffectSet(*pkParentSet);
    }
    for (NiDynamicEffect* pkEffect : m_kEffects) {
        spSet->Add(pkEffect);
    }
    return spSet;
}

ObjectRef<NiEffectSet> NiNode::GatherEffectState() const
{
    // Recursion reaches the root first, so effects are applied from the root down; the result is
    // null when no node carries one.
    ObjectRef<NiEffectSet> spAbove = GetParent() ? GetParent()->GatherEffectState() : nullptr;
    return ApplyEffects(spAbove, false);
}

void NiAVObject::RefreshEffectState()
{
    // Cleared first so that no set from an earlier pass is shared, and last so that the static
    // reference does not keep one alive.
    NiEffectSet::SetLastShared(nullptr);
    ObjectRef<NiEffectSet> spSet = m_pkParent ? m_pkParent->GatherEffectState() : nullptr;
    PushEffectState(spSet);
    NiEffectSet::SetLastShared(nullptr);
}
