/*
 * Declares a sphere collider that keeps its radius together with the squared radius used by the
 * hit test.
 */
#pragma once

#include "engine/anim/particle/ni_particle_collider.h"

// Particles bounce off a sphere from outside or inside.
class NiSphericalCollider : public NiParticleCollider {
    NI_DECLARE_CLASS(NiSphericalCollider);
    NI_DECLARE_CREATE;

public:
    NiSphericalCollider() = default;
    ~NiSphericalCollider() override = default;

    // The only way to change the radius from outside, so that the square cannot fall out of step
    // with it.
    void SetRadius(float fRadius)
    {
        m_fRadius = fRadius;
        m_fRadiusSquared = fRadius * fRadius;
    }
    float GetRadius() const { return m_fRadius; }

    NiParticleCollider* FindCollision(float fStartTime, float& fEndTime, NiParticleInfo& kParticle) override;
    bool Update(float fTime, NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;

    NiVec3 m_kCenter;

private:
    // Private because the two must change together; the defaults agree, as 1 squared is 1.
    float m_fRadius = 1.0f;
    float m_fRadiusSquared = 1.0f;
};
