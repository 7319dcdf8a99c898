/*
 * Finds when a moving particle crosses a bounded rectangle and changes its velocity there.
 * FindCollision works out the crossing within the given time span, stores its time and point in
 * the collider, shortens fEndTime to it and passes the result to AskNext. Update later compares
 * its own time with the stored one to choose between sliding along the plane and reflecting off
 * it.
 */
#include "engine/anim/particle/ni_planar_collider.h"

#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiPlanarCollider, NiParticleCollider)
NI_IMPLEMENT_CREATE(NiPlanarCollider)

namespace {

constexpr float kOnPlane = 0.001f;
// At most this many nudges bring a crossing point back to the near side.
constexpr int kMaxNudges = 1000;

}  // namespace

NiParticleCollider* NiPlanarCollider::FindCollision(float fStartTime, float& fEndTime, NiParticleInfo& kParticle)
{
    const NiVec3 kPos = ParticlePosition(kParticle);
    const NiVec3& n = m_kPlane.m_kNormal;
    const float c = m_kPlane.m_fConstant;
    float fD0 = n.Dot(kPos) - c;
    // Within 0.001 of the plane the particle counts as touching it: the span shrinks to its start
    // and the search ends without AskNext. This also keeps fD0 away from zero for the sign tests
    // below.
    if (fD0 > -kOnPlane && fD0 < kOnPlane) {
        fEndTime = fStartTime;
        m_fCollisionTime = fStartTime;
        m_kCollisionPoint = kPos;
        return this;
    }
    bool bHit = false;
    float fDt = fEndTime - fStartTime;
    float fH = n.Dot(kParticle.m_kVelocity * fDt);
    if ((fD0 + fH) * fD0 < 0.0f) {
        // The change of sign guarantees that fH is not zero. With fD0 = 2, fH = -4 and fDt = 1, fS
        // is 0.5, halfway through the span.
        float fS = -(fDt / fH) * fD0;
        NiVec3 kQ = kPos + kParticle.m_kVelocity * fS;
        // Rounding can put the point just past the plane, so it is pushed back to the side the
        // particle came from.
        for (int i = 0; i < kMaxNudges && (n.Dot(kQ) - c) * fD0 < 0.0f; ++i)
            kQ = fD0 < 0.0f ? kQ - n * 0.001f : kQ + n * 0.001f;
        NiVec3 kR = kQ - m_kPosition;
        NiVec3 kA = m_kXAxis * kR.Dot(m_kXAxis);
        NiVec3 kB = m_kYAxis * kR.Dot(m_kYAxis);
        if (kA.SqrLength() < 0.5f * m_fWidth * m_fWidth && kB.SqrLength() < 0.5f * m_fHeight * m_fHeight) {
            fEndTime = fStartTime + fS;
            m_fCollisionTime = fEndTime;
            m_kCollisionPoint = kQ;
            bHit = true;
        }
    }
    return AskNext(fStartTime, fEndTime, kParticle, bHit);
}

bool NiPlanarCollider::Update(float fTime, NiParticleInfo& kParticle)
{
    const NiVec3& n = m_kPlane.m_kNormal;
    NiVec3& v = kParticle.m_kVelocity;
    // The normal must have unit length. With n = (0, 0, 1), v = (3, 0, 2) and m_fBounce = 0.5, fH
    // is 2 and the reflected velocity is (1.5, 0, -1), so the bounce factor slows the sideways
    // motion too.
    float fH = n.Dot(v);
    if (fTime == m_fCollisionTime && fH < 0.001f)
        v = v - n * fH;
    else
        v = (v - n * (2.0f * fH)) * m_fBounce;
    return NiParticleCollider::Update(fTime, kParticle);
}

NiObject* NiPlanarCollider::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiPlanarCollider;
    CopyInto(pkCopy, kContext);
    pkCopy->m_fHeight = m_fHeight;
    pkCopy->m_fWidth = m_fWidth;
    pkCopy->m_kPlane = m_kPlane;
    pkCopy->m_kPosition = m_kPosition;
    pkCopy->m_kXAxis = m_kXAxis;
    pkCopy->m_kYAxis = m_kYAxis;
    return pkCopy;
}

void NiPlanarCollider::ReadBody(NiObjectStream& kStream)
{
    // The fields must be read in the order WriteBody writes them.
    NiParticleCollider::ReadBody(kStream);
    kStream.Read(m_fHeight);
    kStream.Read(m_fWidth);
    m_kPosition.Read(kStream);
    m_kXAxis.Read(kStream);
    m_kYAxis.Read(kStream);
    m_kPlane.Read(kStream);
}

void NiPlanarCollider::WriteBody(NiObjectStream& kStream) const
{
    NiParticleCollider::WriteBody(kStream);
    kStream.Write(m_fHeight);
    kStream.Write(m_fWidth);
    m_kPosition.Write(kStream);
    m_kXAxis.Write(kStream);
    m_kYAxis.Write(kStream);
    m_kPlane.Write(kStream);
}

bool NiPlanarCollider::Matches(const NiObject* pkOther) const
{
    if (!NiParticleCollider::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiPlanarCollider*>(pkOther);
    return m_fHeight == o->m_fHeight && m_fWidth == o->m_fWidth && m_kPlane.Equals(o->m_kPlane) &&
           m_kPosition == o->m_kPosition && m_kXAxis == o->m_kXAxis && m_kYAxis == o->m_kYAxis;
}
