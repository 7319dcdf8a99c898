/*
 * Finds when a moving particle meets a sphere, entering from outside or leaving from inside, and
 * reflects its velocity there. FindCollision stores the time and point of the hit in the collider,
 * and Update builds the surface normal from that stored point. Update must therefore run before
 * another hit overwrites the point.
 */
#include "engine/anim/particle/ni_spherical_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiSphericalCollider, NiParticleCollider)
NI_IMPLEMENT_CREATE(NiSphericalCollider)

NiParticleCollider* NiSphericalCollider::FindCollision(float fStartTime, float& fEndTime, NiParticleInfo& kParticle)
{
    const NiVec3 kPos = ParticlePosition(kParticle);
    const NiVec3& v = kParticle.m_kVelocity;
    NiVec3 kR = kPos - m_kCenter;
    float fD = kR.SqrLength() - m_fRadiusSquared;
    // The tolerance applies to squared distances, not to the distance from the surface.
    bool bInside = fD < -0.001f;
    bool bOutside = fD > 0.001f;
    float fSpeed2 = v.SqrLength();
    bool bHit = false;
    // On the surface, or at rest, nothing is hit.
    if ((bInside || bOutside) && fSpeed2 > 0.0f) {
        // fS is the time of closest approach to the centre and fM the squared distance there. From
        // outside, a particle moving away or passing no nearer than the radius misses.
        float fB = -kR.Dot(v);
        float fW = 1.0f / fSpeed2;
        float fS = fB * fW;
        float fM = (kPos + v * fS - m_kCenter).SqrLength();
        if (!(bOutside && (fB <= 0.0f || fM >= m_fRadiusSquared))) {
            // fK is the time from closest approach to the surface. For radius 1 at the origin,
            // position (-3, 0, 0) and velocity (2, 0, 0), fS is 1.5, fK is 0.5 and the entry is at
            // 1.0. From inside, the later root is the exit. The clamp keeps a rounding error from
            // giving the square root a negative value.
            float fK = std::sqrt(std::max(0.0f, fW * (m_fRadiusSquared - fM)));
            float fHit = bInside ? fS + fK : fS - fK;
            if (fHit < fEndTime - fStartTime) {
                fEndTime = fStartTime + fHit;
                m_fCollisionTime = fEndTime;
                m_kCollisionPoint = kPos + v * fHit;
                bHit = true;
            }
        }
    }
    return AskNext(fStartTime, fEndTime, kParticle, bHit);
}

bool NiSphericalCollider::Update(float fTime, NiParticleInfo& kParticle)
{
    // Dividing by the radius gives a unit normal, so the radius must not be zero. The normal
    // points outward even for hits from inside, as its sign cancels in the reflection.
    NiVec3 kNormal = (m_kCollisionPoint - m_kCenter) * (1.0f / m_fRadius);
    NiVec3& v = kParticle.m_kVelocity;
    float fH = kNormal.Dot(v);
    v = (v - kNormal * (2.0f * fH)) * m_fBounce;
    return NiParticleCollider::Update(fTime, kParticle);
}

NiObject* NiSphericalCollider::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSphericalCollider;
    CopyInto(pkCopy, kContext);
    pkCopy->SetRadius(m_fRadius);
    pkCopy->m_kCenter = m_kCenter;
    return pkCopy;
}

void NiSphericalCollider::ReadBody(NiObjectStream& kStream)
{
    NiParticleCollider::ReadBody(kStream);
    float fRadius = 1.0f;
    kStream.Read(fRadius);
    // Only the radius is streamed; SetRadius restores its square with it.
    SetRadius(fRadius);
    m_kCenter.Read(kStream);
}

void NiSphericalCollider::WriteBody(NiObjectStream& kStream) const
{
    NiParticleCollider::WriteBody(kStream);
    kStream.Write(m_fRadius);
    m_kCenter.Write(kStream);
}

bool NiSphericalCollider::Matches(const NiObject* pkOther) const
{
    if (!NiParticleCollider::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiSphericalCollider*>(pkOther);
    return m_fRadius == o->m_fRadius && m_kCenter == o->m_kCenter;
}
