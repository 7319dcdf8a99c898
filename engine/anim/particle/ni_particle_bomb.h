#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

// An impulse that pushes particles away from a point, a plane or an axis
// during a time window, weakening with distance by its decay type.
class NiParticleBomb : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleBomb);
    NI_DECLARE_CREATE;

public:
    enum DecayType : uint32_t { NONE = 0, LINEAR = 1, EXPONENTIAL = 2 };
    enum SymmetryType : uint32_t { SPHERICAL = 0, CYLINDRICAL = 1, PLANAR = 2 };

    NiParticleBomb() = default;
    ~NiParticleBomb() override = default;

    bool Update(float fTime, NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;

    float m_fDecay = 0.0f;
    float m_fDuration = 0.0f;
    float m_fDeltaV = 0.0f;
    float m_fStart = 0.0f;
    uint32_t m_eDecayType = NONE;
    uint32_t m_eSymmetryType = SPHERICAL;
    NiVec3 m_kPosition;
    NiVec3 m_kDirection;
};
