/*
 * Spins particles about an axis fixed at birth by rewriting their rotation quaternions.
 * InitParticle chooses the axis, stores it in the particle record and resets the rotation; Update
 * reads the current angle back, advances it and rebuilds the quaternion about the stored axis. The
 * step is the time since m_fLastUpdate, so that field must still hold the previous update's time
 * when the chain runs.
 */
#include "engine/anim/particle/ni_particle_rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle/ni_particle_random.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particles_data.h"

NI_IMPLEMENT_CLASS(NiParticleRotation, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiParticleRotation)

void NiParticleRotation::InitParticle(NiParticleInfo& kParticle)
{
    NiParticlesData* pkData = GetParticleData();
    if (pkData && pkData->GetRotations() && kParticle.m_usVertex < pkData->GetVertexCount()) {
        NiVec3 kAxis = m_kInitialAxis;
        if (m_bRandomInitialAxis) {
            // Builds a unit vector from two random angles. Draws of 0.5 and 0.25 give fZ = 0, fR =
            // 1 and fPhi of a quarter turn, so the axis is (0, 1, 0).
            float fZ = std::cos(NiParticleUnit() * NI_PI);
            // The max keeps rounding from putting a negative number under the root.
            float fR = std::sqrt(std::max(0.0f, 1.0f - fZ * fZ));
            float fPhi = NiParticleUnit() * NI_TWO_PI;
            kAxis = NiVec3(fR * std::cos(fPhi), fR * std::sin(fPhi), fZ);
        }
        // A rotation by angle 0 is the same about any axis, so the quaternion cannot carry the
        // axis and the record has to.
        kParticle.m_kRotationAxis = kAxis;
        pkData->GetRotations()[kParticle.m_usVertex].FromAngleAxis(0.0f, kAxis);
    }
    NiParticleModifier::InitParticle(kParticle);
}

bool NiParticleRotation::Update(float fTime, NiParticleInfo& kParticle)
{
    NiParticlesData* pkData = GetParticleData();
    if (pkData && pkData->GetRotations() && kParticle.m_usVertex < pkData->GetVertexCount()) {
        NiQuat& kRotation = pkData->GetRotations()[kParticle.m_usVertex];
        float fAngle;
        NiVec3 kAxis;
        // Only the angle is used; the axis that comes back is dropped in favour of the stored one.
        kRotation.ToAngleAxis(fAngle, kAxis);
        // At a speed of 2, a step of 0.1 adds 0.2 radians.
        fAngle += (fTime - kParticle.m_fLastUpdate) * m_fRotationSpeed;
        // Beyond five full turns the angle restarts at 0, which bounds the loop below to a few
        // passes. Otherwise whole turns are taken off: 7.0 becomes about 0.72. Negative angles are
        // not wrapped.
        if (fAngle > 10.0f * NI_PI)
            fAngle = 0.0f;
        else
            while (fAngle > NI_TWO_PI)
                fAngle -= NI_TWO_PI;
        kRotation.FromAngleAxis(fAngle, kParticle.m_kRotationAxis);
    }
    return NiParticleModifier::Update(fTime, kParticle);
}

NiObject* NiParticleRotation::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleRotation;
    CopyInto(pkCopy, kContext);
    pkCopy->m_bRandomInitialAxis = m_bRandomInitialAxis;
    pkCopy->m_kInitialAxis = m_kInitialAxis;
    pkCopy->m_fRotationSpeed = m_fRotationSpeed;
    return pkCopy;
}

void NiParticleRotation::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    // The flag is stored as one byte, and any nonzero value counts as true.
    uint8_t ucRandom = 0;
    kStream.Read(ucRandom);
    m_bRandomInitialAxis = ucRandom != 0;
    m_kInitialAxis.Read(kStream);
    kStream.Read(m_fRotationSpeed);
}

void NiParticleRotation::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_bRandomInitialAxis ? 1 : 0));
    m_kInitialAxis.Write(kStream);
    kStream.Write(m_fRotationSpeed);
}

// Compares the settings exactly, with no tolerance for the axis or the speed.
bool NiParticleRotation::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiParticleRotation*>(pkOther);
    return m_bRandomInitialAxis == o->m_bRandomInitialAxis && m_kInitialAxis == o->m_kInitialAxis &&
           m_fRotationSpeed == o->m_fRotationSpeed;
}
