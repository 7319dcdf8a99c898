/*
 * Implements a rounded rectangle that is kept both as centre, axes and extents and as the core
 * rectangle with radius used by the collision tests. The radius is stored only with the core
 * shape. UpdateShape rebuilds the rectangle from the other values, so it must run after each
 * change to them; the constructor, load, copy and world update all finish with it.
 */
#include "engine/collision/volume/ni_lozenge_bv.h"

#include "engine/core/stream/ni_object_stream.h"

NiLozengeBV::NiLozengeBV(float fRadius, NiVec3 kCenter, NiVec3 kAxis0, float fExtent0, NiVec3 kAxis1,
                         float fExtent1)
    : m_fExtent0(fExtent0), m_fExtent1(fExtent1), m_kCenter(kCenter), m_kAxis0(kAxis0), m_kAxis1(kAxis1)
{
    m_kLozenge.m_fRadius = fRadius;
    UpdateShape();
}

// Delegating to the value constructor rebuilds the rectangle instead of copying it.
NiLozengeBV::NiLozengeBV(const NiLozengeBV& kOther)
    : NiLozengeBV(kOther.GetRadius(), kOther.m_kCenter, kOther.m_kAxis0, kOther.m_fExtent0, kOther.m_kAxis1,
                  kOther.m_fExtent1)
{
}

void NiLozengeBV::UpdateShape()
{
    NiParallelogramShape& kRect = m_kLozenge.m_kRectangle;
    // The origin is the corner at minus both extents. Extents 2 and 1 on the X and Y axes around
    // zero give the corner (-2, -1, 0) and edges (4, 0, 0) and (0, 2, 0).
    kRect.m_kOrigin = m_kCenter - m_fExtent0 * m_kAxis0 - m_fExtent1 * m_kAxis1;
    kRect.m_kEdge0 = (2.0f * m_fExtent0) * m_kAxis0;
    kRect.m_kEdge1 = (2.0f * m_fExtent1) * m_kAxis1;
}

void NiLozengeBV::LoadBinary(NiObjectStream& kStream)
{
    // The read order must match SaveBinary: centre, both axes, both extents, radius. The rectangle
    // is not in the record.
    m_kCenter.Read(kStream);
    m_kAxis0.Read(kStream);
    m_kAxis1.Read(kStream);
    kStream.Read(m_fExtent0);
    kStream.Read(m_fExtent1);
    kStream.Read(m_kLozenge.m_fRadius);
    UpdateShape();
}

void NiLozengeBV::SaveBinary(NiObjectStream& kStream) const
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kCenter.Write(kStream);
    m_kAxis0.Write(kStream);
    m_kAxis1.Write(kStream);
    kStream.Write(m_fExtent0);
    kStream.Write(m_fExtent1);
    kStream.Write(m_kLozenge.m_fRadius);
}

void NiLozengeBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    const auto& kLozenge = static_cast<const NiLozengeBV&>(kModel);
    m_kCenter = kXform.m_fScale * kXform.m_kRotate.Apply(kLozenge.m_kCenter) + kXform.m_kTranslate;
    // Axes are rotated without scale, since the extents and the radius carry it; scaling both
    // would apply it twice to the rectangle.
    m_kAxis0 = kXform.m_kRotate.Apply(kLozenge.m_kAxis0);
    m_kAxis1 = kXform.m_kRotate.Apply(kLozenge.m_kAxis1);
    m_fExtent0 = kXform.m_fScale * kLozenge.m_fExtent0;
    m_fExtent1 = kXform.m_fScale * kLozenge.m_fExtent1;
    m_kLozenge.m_fRadius = kXform.m_fScale * kLozenge.GetRadius();
    UpdateShape();
}

void NiLozengeBV::Copy(const NiBoundingVolume& kOther)
{
    const auto& kLozenge = static_cast<const NiLozengeBV&>(kOther);
    m_kCenter = kLozenge.m_kCenter;
    m_kAxis0 = kLozenge.m_kAxis0;
    m_kAxis1 = kLozenge.m_kAxis1;
    m_fExtent0 = kLozenge.m_fExtent0;
    m_fExtent1 = kLozenge.m_fExtent1;
    m_kLozenge.m_fRadius = kLozenge.GetRadius();
    UpdateShape();
}

bool NiLozengeBV::IsEqual(const NiBoundingVolume& kOther) const
{
    // Compares the derived rectangle and radius, after the kind test has made the cast valid.
    return kOther.Type() == LOZENGE_BV && static_cast<const NiLozengeBV&>(kOther).m_kLozenge == m_kLozenge;
}

void NiLozengeBV::Describe(const char* pcName, NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFormat("%s = LOZENGE_BV", pcName));
}

NiBoundingVolume* NiLozengeBV::CreateFromStream(NiObjectStream& kStream)
{
    NiLozengeBV* pkLozenge = new NiLozengeBV;
    pkLozenge->LoadBinary(kStream);
    return pkLozenge;
}
