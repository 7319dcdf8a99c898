#pragma once

#include "engine/anim/keys/ni_color_data.h"
#include "engine/anim/particle/ni_particle_modifier.h"

// Colours particles over their life from colour keys whose time runs over
// the fraction of the life span lived.
class NiParticleColorModifier : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleColorModifier);
    NI_DECLARE_CREATE;

public:
    NiParticleColorModifier() = default;
    ~NiParticleColorModifier() override = default;

    NiColorData* GetColorData() const { return m_spColorData; }
    void SetColorData(NiColorData* pkData);
    // Re-reads the first and last key time of the colour data.
    void RefreshKeyRange();

    bool Update(float fTime, NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;

private:
    ObjectRef<NiColorData> m_spColorData;
    float m_fFirstKeyTime = 0.0f;
    float m_fLastKeyTime = 0.0f;
};
