/*
 * Pushes particles away from a point, plane or axis during a limited time window. Each update
 * finds how much of its time step falls in the window, picks a push direction and distance by
 * symmetry, scales by the decay and adds to the velocity. Then the base class update runs, pushed
 * or not.
 */
#include "engine/anim/particle/ni_particle_bomb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleBomb, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiParticleBomb)

bool NiParticleBomb::Update(float fTime, NiParticleInfo& kParticle)
{
    NiParticlesData* pkData = GetParticleData();
    // Clips the step to the window: with start 2, duration 1 and a step from 1.9 to 2.1, only 0.1
    // counts. Without overlap fTo is not above fFrom and nothing is added.
    float fFrom = std::max(m_fStart, kParticle.m_fLastUpdate);
    float fTo = std::min(m_fStart + m_fDuration, fTime);
    if (pkData && pkData->GetVertices() && kParticle.m_usVertex < pkData->GetVertexCount() && fTo > fFrom) {
        NiVec3 kR = pkData->GetVertices()[kParticle.m_usVertex] - m_kPosition;
        float fDist = kR.Length();
        // With decay, m_fDecay is also the reach, tested against the straight distance from
        // m_kPosition before fDist is redefined below.
        if (m_eDecayType == NONE || fDist <= m_fDecay) {
            NiVec3 kDir;
            if (m_eSymmetryType == SPHERICAL) {
                // A particle at the centre has no direction to be pushed in.
                kDir = fDist > 0.0f ? kR / fDist : NiVec3::ZERO;
            } else if (m_eSymmetryType == PLANAR) {
                // The sign tells the particle's side of the plane, so it is pushed away from it;
                // one exactly on the plane goes along m_kDirection.
                float fG = kR.Dot(m_kDirection);
                kDir = fG < 0.0f ? -m_kDirection : m_kDirection;
                fDist = std::fabs(fG);
            } else {
                // Removing the part along m_kDirection, taken as a unit vector, leaves the offset
                // from the axis. On the axis this is zero and gives no push.
                NiVec3 kPerp = kR - m_kDirection * kR.Dot(m_kDirection);
                fDist = kPerp.Length();
                kDir = fDist != 0.0f ? kPerp / fDist : kPerp;
            }
            // For m_fDecay 10 and distance 4, linear decay gives 0.6 and exponential exp(-0.4),
            // about 0.67.
            float fFactor = 1.0f;
            if (m_eDecayType == LINEAR)
                fFactor = (m_fDecay - fDist) / m_fDecay;
            else if (m_eDecayType == EXPONENTIAL)
                fFactor = std::exp(-fDist / m_fDecay);
            // m_fDeltaV acts per second: 5 over an overlap of 0.1 adds 0.5 at full factor.
            kParticle.m_kVelocity += kDir * (fFactor * m_fDeltaV * (fTo - fFrom));
        }
    }
    return NiParticleModifier::Update(fTime, kParticle);
}

NiObject* NiParticleBomb::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleBomb;
    CopyInto(pkCopy, kContext);
    pkCopy->m_fDecay = m_fDecay;
    pkCopy->m_fDuration = m_fDuration;
    pkCopy->m_fDeltaV = m_fDeltaV;
    pkCopy->m_fStart = m_fStart;
    pkCopy->m_eDecayType = m_eDecayType;
    pkCopy->m_eSymmetryType = m_eSymmetryType;
    pkCopy->m_kPosition = m_kPosition;
    pkCopy->m_kDirection = m_kDirection;
    return pkCopy;
}

// The order of the fields is the stream layout and must stay the same as in WriteBody.
void NiParticleBomb::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    kStream.Read(m_fDecay);
    kStream.Read(m_fDuration);
    kStream.Read(m_fDeltaV);
    kStream.Read(m_fStart);
    kStream.Read(m_eDecayType);
    kStream.Read(m_eSymmetryType);
    m_kPosition.Read(kStream);
    m_kDirection.Read(kStream);
}

void NiParticleBomb::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.Write(m_fDecay);
    kStream.Write(m_fDuration);
    kStream.Write(m_fDeltaV);
    kStream.Write(m_fStart);
    kStream.Write(m_eDecayType);
    kStream.Write(m_eSymmetryType);
    m_kPosition.Write(kStream);
    m_kDirection.Write(kStream);
}

bool NiParticleBomb::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiParticleBomb*>(pkOther);
    return m_fDecay == o->m_fDecay && m_fDuration == o->m_fDuration && m_fDeltaV == o->m_fDeltaV &&
           m_fStart == o->m_fStart && m_eDecayType == o->m_eDecayType && m_eSymmetryType == o->m_eSymmetryType &&
           m_kPosition == o->m_kPosition && m_kDirection == o->m_kDirection;
}
