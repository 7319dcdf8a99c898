/*
 * Implements a half-space as a plane plus an anchor point. The constructors and Copy pass their
 * plane through SetPlane, which rescales it to a unit normal so that Depth measures real
 * distances. Records hold the plane first, then the anchor.
 */
#include "engine/collision/volume/ni_half_space_bv.h"

#include "engine/core/stream/ni_object_stream.h"

NiHalfSpaceBV::NiHalfSpaceBV(const NiVec3& kPoint, const NiVec3& kNormal) : m_kCenter(kPoint)
{
    // The constant may be computed with a normal of any length, because SetPlane divides both by
    // that length.
    SetPlane(NiPlaneEq(kNormal, kPoint.Dot(kNormal)));
}

NiHalfSpaceBV::NiHalfSpaceBV(const NiHalfSpaceBV& kOther) : NiBoundingVolume(kOther), m_kCenter(kOther.m_kCenter)
{
    SetPlane(kOther.m_kPlane);
}

void NiHalfSpaceBV::SetPlane(const NiPlaneEq& kPlane)
{
    NiVec3 kNormal = kPlane.m_kNormal;
    const float fLength = kNormal.Unitize();
    // Leaving here avoids a division by zero; during construction the plane then stays at its
    // member default, y >= 0.
    if (fLength <= 0.0f)
        return;
    // Normal (0, 2, 0) with constant 6 becomes (0, 1, 0) with 3, the same set of points.
    m_kPlane = NiPlaneEq(kNormal, kPlane.m_fConstant / fLength);
}

void NiHalfSpaceBV::LoadBinary(NiObjectStream& kStream)
{
    m_kPlane.Read(kStream);
    m_kCenter.Read(kStream);
}

void NiHalfSpaceBV::SaveBinary(NiObjectStream& kStream) const
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kPlane.Write(kStream);
    m_kCenter.Write(kStream);
}

void NiHalfSpaceBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    m_kPlane.Transform(static_cast<const NiHalfSpaceBV&>(kModel).m_kPlane, kXform);
}

void NiHalfSpaceBV::Copy(const NiBoundingVolume& kOther) { SetPlane(static_cast<const NiHalfSpaceBV&>(kOther).m_kPlane); }

bool NiHalfSpaceBV::IsEqual(const NiBoundingVolume& kOther) const
{
    return kOther.Type() == HALFSPACE_BV && static_cast<const NiHalfSpaceBV&>(kOther).m_kPlane.Equals(m_kPlane);
}

void NiHalfSpaceBV::Describe(const char* pcName, NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFormat("%s = HALFSPACE_BV", pcName));
}

NiBoundingVolume* NiHalfSpaceBV::CreateFromStream(NiObjectStream& kStream)
{
    NiHalfSpaceBV* pkHalfSpace = new NiHalfSpaceBV;
    pkHalfSpace->LoadBinary(kStream);
    return pkHalfSpace;
}
