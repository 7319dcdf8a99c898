/*
 * Implements a capsule that is kept in two forms: centre, axis and tip extent as the stored
 * values, and a core segment with radius for the collision tests. The radius exists only in the
 * second form. UpdateShape derives the segment, so each path that sets the values, whether
 * constructor, load, copy or world update, has to end with it.
 */
#include "engine/collision/volume/ni_capsule_bv.h"

#include "engine/core/stream/ni_object_stream.h"

NiCapsuleBV::NiCapsuleBV(float fRadius, float fExtent, NiVec3 kCenter, NiVec3 kAxis)
    : m_kCenter(kCenter), m_kAxis(kAxis), m_fExtent(fExtent)
{
    // The radius must be set before UpdateShape, which subtracts it from the extent.
    m_kCapsule.m_fRadius = fRadius;
    UpdateShape();
}

NiCapsuleBV::NiCapsuleBV(const NiCapsuleBV& kOther)
    : NiCapsuleBV(kOther.GetRadius(), kOther.m_fExtent, kOther.m_kCenter, kOther.m_kAxis)
{
}

void NiCapsuleBV::UpdateShape()
{
    // The extent includes the cap, so extent 3 and radius 1 leave a half length of 2 and a segment
    // of length 4. Extent equal to radius shrinks the segment to a point, which makes a sphere.
    const float fHalf = m_fExtent - m_kCapsule.m_fRadius;
    m_kCapsule.m_kSegment.m_kOrigin = m_kCenter - fHalf * m_kAxis;
    m_kCapsule.m_kSegment.m_kDirection = (2.0f * fHalf) * m_kAxis;
}

void NiCapsuleBV::LoadBinary(NiObjectStream& kStream)
{
    m_kCenter.Read(kStream);
    m_kAxis.Read(kStream);
    kStream.Read(m_fExtent);
    kStream.Read(m_kCapsule.m_fRadius);
    UpdateShape();
}

void NiCapsuleBV::SaveBinary(NiObjectStream& kStream) const
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kCenter.Write(kStream);
    m_kAxis.Write(kStream);
    kStream.Write(m_fExtent);
    kStream.Write(m_kCapsule.m_fRadius);
}

void NiCapsuleBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    const auto& kCapsule = static_cast<const NiCapsuleBV&>(kModel);
    m_kCenter = kXform.m_fScale * kXform.m_kRotate.Apply(kCapsule.m_kCenter) + kXform.m_kTranslate;
    m_kAxis = kXform.m_kRotate.Apply(kCapsule.m_kAxis);
    // Extent and radius take the same scale, so the segment scales with them: at scale 2, 3 - 1 =
    // 2 becomes 6 - 2 = 4.
    m_fExtent = kXform.m_fScale * kCapsule.m_fExtent;
    m_kCapsule.m_fRadius = kXform.m_fScale * kCapsule.GetRadius();
    UpdateShape();
}

void NiCapsuleBV::Copy(const NiBoundingVolume& kOther)
{
    const auto& kCapsule = static_cast<const NiCapsuleBV&>(kOther);
    m_kCenter = kCapsule.m_kCenter;
    m_kAxis = kCapsule.m_kAxis;
    m_fExtent = kCapsule.m_fExtent;
    m_kCapsule.m_fRadius = kCapsule.GetRadius();
    UpdateShape();
}

bool NiCapsuleBV::IsEqual(const NiBoundingVolume& kOther) const
{
    // Compares the derived shape, not the stored centre, axis and extent.
    return kOther.Type() == CAPSULE_BV && static_cast<const NiCapsuleBV&>(kOther).m_kCapsule == m_kCapsule;
}

void NiCapsuleBV::Describe(const char* pcName, NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFormat("%s = CAPSULE_BV", pcName));
}

NiBoundingVolume* NiCapsuleBV::CreateFromStream(NiObjectStream& kStream)
{
    NiCapsuleBV* pkCapsule = new NiCapsuleBV;
    pkCapsule->LoadBinary(kStream);
    return pkCapsule;
}
