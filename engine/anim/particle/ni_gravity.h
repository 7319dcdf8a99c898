/*
 * Declares a particle modifier whose public settings are read anew on each update, so changing
 * them takes effect at once.
 */
#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

// A steady force on particles: towards a point, or along a direction.
class NiGravity : public NiParticleModifier {
    NI_DECLARE_CLASS(NiGravity);
    NI_DECLARE_CREATE;

public:
    enum ForceType : uint32_t { FORCE_PLANAR = 0, FORCE_SPHERICAL = 1 };

    NiGravity() = default;
    ~NiGravity() override = default;

    bool Update(float fTime, NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;

    // Rate of exponential fading per unit of distance; 0 keeps the force constant.
    float m_fDecay = 0.0f;
    float m_fForce = 1.0f;
    uint32_t m_eForceType = FORCE_PLANAR;
    NiVec3 m_kPosition;
    NiVec3 m_kDirection;
};
