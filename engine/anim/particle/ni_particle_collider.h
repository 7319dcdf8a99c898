#pragma once

#include "engine/anim/particle/ni_particle_modifier.h"

// A shape particles bounce off, spawn at or die on. Colliders form their own
// chain on the controller; the earliest hit along a particle's path wins.
class NiParticleCollider : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleCollider);

public:
    NiParticleCollider() = default;
    ~NiParticleCollider() override = default;

    // endTime enters as the end of the search and leaves as the earliest hit
    // found along the chain; the collider with that hit, or null.
    virtual NiParticleCollider* FindCollision(float fStartTime, float& fEndTime, NiParticleInfo& kParticle) = 0;
    // The common response: the particle goes to the collision point, may
    // spawn children and may die (false).
    bool Update(float fTime, NiParticleInfo& kParticle) override;
    void InitParticle(NiParticleInfo& kParticle) override;

    NI_DECLARE_STREAM;

    float m_fBounce = 1.0f;
    bool m_bSpawnOnCollide = false;
    bool m_bDieOnCollide = false;

protected:
    ObjectRef<NiParticleModifier>& ChainHead(NiParticleSystemController* pkController) const override;
    void CopyInto(NiParticleCollider* pkCopy, NiCopyContext& kContext) const;
    // The rest of the chain's answer, or this collider when it found a hit.
    NiParticleCollider* AskNext(float fStartTime, float& fEndTime, NiParticleInfo& kParticle, bool bHit);
    NiVec3& ParticlePosition(NiParticleInfo& kParticle) const;

    NiVec3 m_kCollisionPoint;
    float m_fCollisionTime = 0.0f;
};
