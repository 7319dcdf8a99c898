#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

// Grows emitted particles in over their first seconds and fades the last
// spawn generation out over their last seconds, through the particle sizes.
class NiParticleGrowFade : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleGrowFade);
    NI_DECLARE_CREATE;

public:
    NiParticleGrowFade() = default;
    ~NiParticleGrowFade() override = default;

    bool Update(float fTime, NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;

    float m_fGrowTime = 0.0f;
    float m_fFadeTime = 0.0f;
};
