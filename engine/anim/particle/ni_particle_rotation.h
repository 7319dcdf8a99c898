#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

// Spins particles about an initial (or random) axis at a steady speed in
// radians per second.
class NiParticleRotation : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleRotation);
    NI_DECLARE_CREATE;

public:
    NiParticleRotation() = default;
    ~NiParticleRotation() override = default;

    bool Update(float fTime, NiParticleInfo& kParticle) override;
    void InitParticle(NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;

    bool m_bRandomInitialAxis = false;
    NiVec3 m_kInitialAxis = NiVec3::UNIT_X;
    float m_fRotationSpeed = 0.0f;
};
