#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/ni_counted_object.h"

class NiDynamicEffect;
class NiLight;
class NiTextureEffect;

// The dynamic-effect state of one piece of geometry: the lights and texture
// effects that reach it. The lists are sorted by effect index without
// duplicates; the set holds no references to its effects.
class NiEffectSet : public NiCountedObject {
public:
    NiEffectSet() = default;
    NiEffectSet(const NiEffectSet& kOther);
    NiEffectSet& operator=(const NiEffectSet&) = delete;

    void Add(NiDynamicEffect* pkEffect);
    void Remove(NiDynamicEffect* pkEffect);
    // The same maps and the same effects in the same order in every list.
    bool Equals(const NiEffectSet& kOther) const;

    bool HasTextureEffects() const { return m_bHasTextureEffects; }
    const std::vector<NiLight*>& GetLights() const { return m_kLights; }
    const std::vector<NiTextureEffect*>& GetProjectedLights() const { return m_kProjLights; }
    const std::vector<NiTextureEffect*>& GetProjectedShadows() const { return m_kProjShadows; }
    NiTextureEffect* GetEnvironmentMap() const { return m_pkEnvironMap; }
    NiTextureEffect* GetFogMap() const { return m_pkFogMap; }

    // The engine's shared last effect set: geometry that is handed a set
    // equal to it takes this one instead, so that equal sets are shared.
    // The effect refresh clears it before and after its pass.
    static NiEffectSet* GetLastShared();
    static void SetLastShared(NiEffectSet* pkSet);

    // Every effect of the set in order: the lights, the projected lights, the
    // projected shadows, the environment map and the fog map.
    std::vector<NiDynamicEffect*> GetAllEffects() const;

private:
    void UpdateTextureFlag();

    bool m_bHasTextureEffects = false;
    std::vector<NiLight*> m_kLights;
    std::vector<NiTextureEffect*> m_kProjLights;
    std::vector<NiTextureEffect*> m_kProjShadows;
    NiTextureEffect* m_pkEnvironMap = nullptr;
    NiTextureEffect* m_pkFogMap = nullptr;
};
