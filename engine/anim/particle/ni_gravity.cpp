/*
 * Accelerates particles towards a point or along a direction, optionally fading with distance.
 * Each update adds force times elapsed time to the particle's velocity and then hands over to the
 * base class; the other methods copy, stream and compare the settings.
 */
#include "engine/anim/particle/ni_gravity.h"

#include <cmath>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiGravity, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiGravity)

namespace {

// Part of the force law: a force of 1 adds 1.6 units per second per second.
constexpr float kForceScale = 1.6f;

}  // namespace

bool NiGravity::Update(float fTime, NiParticleInfo& kParticle)
{
    NiParticlesData* pkData = GetParticleData();
    // A particle without a matching vertex has no position, so it gets no force but still goes on
    // to the base update.
    if (pkData && pkData->GetVertices() && kParticle.m_usVertex < pkData->GetVertexCount()) {
        const NiVec3& kPosition = pkData->GetVertices()[kParticle.m_usVertex];
        NiVec3 kForce;
        if (m_eForceType == FORCE_SPHERICAL) {
            NiVec3 kR = m_kPosition - kPosition;
            float fDist = kR.Length();
            // At the very centre kR is zero and is used as it is, which avoids dividing by zero
            // and gives no force.
            NiVec3 kUnit = fDist != 0.0f ? kR / fDist : kR;
            // With decay 0.1 and distance 10 the factor is exp(-1), about 0.37.
            float fFactor = m_fDecay != 0.0f ? std::exp(-fDist * m_fDecay) : 1.0f;
            kForce = kUnit * fFactor;
        } else {
            float fFactor = 1.0f;
            // For the planar force, distance is measured from the plane through m_kPosition across
            // m_kDirection. The direction is not normalised here, so its length scales the force.
            if (m_fDecay != 0.0f)
                fFactor = std::exp(-std::fabs((m_kPosition - kPosition).Dot(m_kDirection)) * m_fDecay);
            kForce = m_kDirection * fFactor;
        }
        // A force of 1 without decay over 0.5 seconds adds 0.8 to the speed along a unit
        // direction.
        kParticle.m_kVelocity += kForce * (m_fForce * kForceScale * (fTime - kParticle.m_fLastUpdate));
    }
    return NiParticleModifier::Update(fTime, kParticle);
}

NiObject* NiGravity::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiGravity;
    CopyInto(pkCopy, kContext);
    pkCopy->m_fDecay = m_fDecay;
    pkCopy->m_fForce = m_fForce;
    pkCopy->m_eForceType = m_eForceType;
    pkCopy->m_kPosition = m_kPosition;
    pkCopy->m_kDirection = m_kDirection;
    return pkCopy;
}

void NiGravity::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    kStream.Read(m_fDecay);
    kStream.Read(m_fForce);
    kStream.Read(m_eForceType);
    m_kPosition.Read(kStream);
    m_kDirection.Read(kStream);
}

void NiGravity::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.Write(m_fDecay);
    kStream.Write(m_fForce);
    kStream.Write(m_eForceType);
    m_kPosition.Write(kStream);
    m_kDirection.Write(kStream);
}

bool NiGravity::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiGravity*>(pkOther);
    return m_fDecay == o->m_fDecay && m_fForce == o->m_fForce && m_eForceType == o->m_eForceType &&
           m_kPosition == o->m_kPosition && m_kDirection == o->m_kDirection;
}
