/*
 * Declares a collider shaped by a plane plus a centre point, two axes and two extents that bound a
 * rectangle on it.
 */
#pragma once

#include "engine/anim/particle/ni_particle_collider.h"
#include "engine/core/math/ni_plane_eq.h"

// Particles bounce off a bounded rectangle of a plane.
class NiPlanarCollider : public NiParticleCollider {
    NI_DECLARE_CLASS(NiPlanarCollider);
    NI_DECLARE_CREATE;

public:
    NiPlanarCollider() = default;
    ~NiPlanarCollider() override = default;

    NiParticleCollider* FindCollision(float fStartTime, float& fEndTime, NiParticleInfo& kParticle) override;
    bool Update(float fTime, NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;

    float m_fHeight = 1.0f;
    float m_fWidth = 1.0f;
    // The plane decides crossings, while the position and axes bound the hit area. No method
    // derives one from the other, so whoever sets them must keep them consistent.
    NiPlaneEq m_kPlane;
    NiVec3 m_kPosition;
    NiVec3 m_kXAxis;
    NiVec3 m_kYAxis;
};
