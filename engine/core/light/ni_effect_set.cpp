/*
 * Collects the lights and texture effects that reach a piece of geometry. Add and Remove pick a
 * place by effect type and, for texture effects, by texture type; the lists stay sorted by effect
 * index, while the environment and fog maps have one slot each. That fixed order lets Equals
 * compare the lists entry by entry, whatever order the effects were added in. One set is also held
 * as the last shared set until it is replaced or set to null.
 */
#include "engine/core/light/ni_effect_set.h"

#include "engine/core/light/ni_light.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/object/object_ref.h"

#include <algorithm>

namespace {

// Inserts before the first entry with a greater index; nothing when one with
// the same index is there.
template <class T>
void InsertByIndex(std::vector<T*>& kList, T* pkEffect)
{
    const uint32_t uiIndex = pkEffect->GetIndex();
    // With indices 2, 5, 9, adding 7 stops at 9 and gives 2, 5, 7, 9; adding 5 stops at 5 and
    // changes nothing.
    auto kIter = std::find_if(kList.begin(), kList.end(),
                              [uiIndex](const T* pkEntry) { return pkEntry->GetIndex() >= uiIndex; });
    if (kIter != kList.end() && (*kIter)->GetIndex() == uiIndex) {
        return;
    }
    kList.insert(kIter, pkEffect);
}

template <class T>
void RemoveByIndex(std::vector<T*>& kList, uint32_t uiIndex)
{
    auto kIter = std::find_if(kList.begin(), kList.end(),
                              [uiIndex](const T* pkEntry) { return pkEntry->GetIndex() == uiIndex; });
    if (kIter != kList.end()) {
        kList.erase(kIter);
    }
}

ObjectRef<NiEffectSet>& LastSharedSet()
{
    static ObjectRef<NiEffectSet> s_spLast;
    return s_spLast;
}

}  // namespace

NiEffectSet* NiEffectSet::GetLastShared()
{
    return LastSharedSet();
}

void NiEffectSet::SetLastShared(NiEffectSet* pkSet)
{
    LastSharedSet() = pkSet;
}

// The base is built afresh, so the copy does not take over the reference count; only pointers to
// the effects are copied.
NiEffectSet::NiEffectSet(const NiEffectSet& kOther)
    : NiCountedObject(), m_bHasTextureEffects(kOther.m_bHasTextureEffects),
      m_kLights(kOther.m_kLights), m_kProjLights(kOther.m_kProjLights),
      m_kProjShadows(kOther.m_kProjShadows), m_pkEnvironMap(kOther.m_pkEnvironMap),
      m_pkFogMap(kOther.m_pkFogMap)
{
}

void NiEffectSet::Add(NiDynamicEffect* pkEffect)
{
    if (!pkEffect) {
        return;
    }
    // Light types are 0 to 3 and the texture effect is 4, so this test decides which cast is
    // valid.
    if (pkEffect->GetEffectType() <= NiDynamicEffect::SPOT_LIGHT) {
        InsertByIndex(m_kLights, static_cast<NiLight*>(pkEffect));
        return;
    }
    auto* pkTexture = static_cast<NiTextureEffect*>(pkEffect);
    switch (pkTexture->GetTextureType()) {
    case NiTextureEffect::PROJECTED_LIGHT:
        InsertByIndex(m_kProjLights, pkTexture);
        break;
    case NiTextureEffect::PROJECTED_SHADOW:
        InsertByIndex(m_kProjShadows, pkTexture);
        break;
    case NiTextureEffect::ENVIRONMENT_MAP:
        m_pkEnvironMap = pkTexture;
        break;
    case NiTextureEffect::FOG_MAP:
        m_pkFogMap = pkTexture;
        break;
    default:
        return;
    }
    m_bHasTextureEffects = true;
}

void NiEffectSet::Remove(NiDynamicEffect* pkEffect)
{
    if (!pkEffect) {
        return;
    }
    if (pkEffect->GetEffectType() <= NiDynamicEffect::SPOT_LIGHT) {
        RemoveByIndex(m_kLights, pkEffect->GetIndex());
        return;
    }
    auto* pkTexture = static_cast<NiTextureEffect*>(pkEffect);
    switch (pkTexture->GetTextureType()) {
    case NiTextureEffect::PROJECTED_LIGHT:
        RemoveByIndex(m_kProjLights, pkEffect->GetIndex());
        break;
    case NiTextureEffect::PROJECTED_SHADOW:
        RemoveByIndex(m_kProjShadows, pkEffect->GetIndex());
        break;
    case NiTextureEffect::ENVIRONMENT_MAP:
        // Clears the slot only for the effect in it; one that a later Add replaced must not remove
        // its successor.
        if (m_pkEnvironMap == pkTexture) {
            m_pkEnvironMap = nullptr;
        }
        break;
    case NiTextureEffect::FOG_MAP:
        if (m_pkFogMap == pkTexture) {
            m_pkFogMap = nullptr;
        }
        break;
    default:
        break;
    }
    // Other texture effects may remain, so the flag is worked out from what is left.
    UpdateTextureFlag();
}

void NiEffectSet::UpdateTextureFlag()
{
    m_bHasTextureEffects = !m_kProjLights.empty() || !m_kProjShadows.empty() || m_pkEnvironMap ||
                           m_pkFogMap;
}

bool NiEffectSet::Equals(const NiEffectSet& kOther) const
{
    // Pointers are compared, so two effects with the same values still count as different. The
    // flag follows from the rest and is left out.
    return m_pkEnvironMap == kOther.m_pkEnvironMap && m_pkFogMap == kOther.m_pkFogMap &&
           m_kLights == kOther.m_kLights && m_kProjLights == kOther.m_kProjLights &&
           m_kProjShadows == kOther.m_kProjShadows;
}

std::vector<NiDynamicEffect*> NiEffectSet::GetAllEffects() const
{
    std::vector<NiDynamicEffect*> kEffects(m_kLights.begin(), m_kLights.end());
    kEffects.insert(kEffects.end(), m_kProjLights.begin(), m_kProjLights.end());
    kEffects.insert(kEffects.end(), m_kProjShadows.begin(), m_kProjShadows.end());
    if (m_pkEnvironMap) {
        kEffects.push_back(m_pkEnvironMap);
    }
    if (m_pkFogMap) {
        kEffects.push_back(m_pkFogMap);
    }
    return kEffects;
}
