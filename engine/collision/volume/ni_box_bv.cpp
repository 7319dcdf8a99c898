/*
 * Stores, moves, compares and serializes an oriented box. NiBoxShape holds the geometry and its
 * own stream format; NiBoxBV wraps one such shape and adds the kind number and the polymorphic
 * interface. A record is written as kind then shape, but LoadBinary reads the shape alone, because
 * the kind has been consumed by the time a creator runs. World boxes are recomputed from a model
 * box, which is left unchanged.
 */
#include "engine/collision/volume/ni_box_bv.h"

#include "engine/core/stream/ni_object_stream.h"

// Compares slot by slot, so the same solid with two axes swapped or one negated counts as
// different.
bool NiBoxShape::operator==(const NiBoxShape& kOther) const
{
    if (!(m_kCenter == kOther.m_kCenter))
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!(m_akAxis[i] == kOther.m_akAxis[i]) || m_afExtent[i] != kOther.m_afExtent[i])
            return false;
    }
    return true;
}

NiVec3 NiBoxShape::FeatureNormal(int iSignX, int iSignY, int iSignZ) const
{
    // With world axes, signs (1, 1, 0) sum to (1, 1, 0), which becomes about (0.707, 0.707, 0).
    NiVec3 kNormal = float(iSignX) * m_akAxis[0] + float(iSignY) * m_akAxis[1] + float(iSignZ) * m_akAxis[2];
    kNormal.Unitize();
    return kNormal;
}

NiParallelepipedShape NiBoxShape::ToParallelepiped() const
{
    NiParallelepipedShape kShape;
    kShape.m_kEdge0 = (2.0f * m_afExtent[0]) * m_akAxis[0];
    kShape.m_kEdge1 = (2.0f * m_afExtent[1]) * m_akAxis[1];
    kShape.m_kEdge2 = (2.0f * m_afExtent[2]) * m_akAxis[2];
    // Half the edge sum leads from the centre back to the corner: extents (1, 2, 3) around zero on
    // world axes give edges of 2, 4 and 6 and the origin (-1, -2, -3).
    kShape.m_kOrigin = m_kCenter - 0.5f * (kShape.m_kEdge0 + kShape.m_kEdge1 + kShape.m_kEdge2);
    return kShape;
}

void NiBoxShape::LoadBinary(NiObjectStream& kStream)
{
    m_kCenter.Read(kStream);
    for (NiVec3& kAxis : m_akAxis)
        kAxis.Read(kStream);
    for (float& fExtent : m_afExtent)
        kStream.Read(fExtent);
}

void NiBoxShape::SaveBinary(NiObjectStream& kStream) const
{
    m_kCenter.Write(kStream);
    for (const NiVec3& kAxis : m_akAxis)
        kAxis.Write(kStream);
    for (float fExtent : m_afExtent)
        kStream.Write(fExtent);
}

NiBoxBV::NiBoxBV(const NiVec3& kExtents, const NiVec3& kCenter, const NiVec3& kAxis0, const NiVec3& kAxis1,
                 const NiVec3& kAxis2)
{
    m_kBox.m_kCenter = kCenter;
    m_kBox.m_akAxis[0] = kAxis0;
    m_kBox.m_akAxis[1] = kAxis1;
    m_kBox.m_akAxis[2] = kAxis2;
    m_kBox.m_afExtent[0] = kExtents.x;
    m_kBox.m_afExtent[1] = kExtents.y;
    m_kBox.m_afExtent[2] = kExtents.z;
}

void NiBoxBV::LoadBinary(NiObjectStream& kStream) { m_kBox.LoadBinary(kStream); }

void NiBoxBV::SaveBinary(NiObjectStream& kStream) const
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kBox.SaveBinary(kStream);
}

void NiBoxBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    // The cast is unchecked, so the model must be a box.
    const NiBoxShape& kModelBox = static_cast<const NiBoxBV&>(kModel).m_kBox;
    m_kBox.m_kCenter = kXform.m_fScale * kXform.m_kRotate.Apply(kModelBox.m_kCenter) + kXform.m_kTranslate;
    for (int i = 0; i < 3; ++i) {
        // Axes are only rotated and so keep their length; the scale goes into the extents, where
        // 1.5 at scale 2 becomes 3.
        m_kBox.m_akAxis[i] = kXform.m_kRotate.Apply(kModelBox.m_akAxis[i]);
        m_kBox.m_afExtent[i] = kXform.m_fScale * kModelBox.m_afExtent[i];
    }
}

void NiBoxBV::Copy(const NiBoundingVolume& kOther) { m_kBox = static_cast<const NiBoxBV&>(kOther).m_kBox; }

bool NiBoxBV::IsEqual(const NiBoundingVolume& kOther) const
{
    // The kind test must come first, since the cast is valid only for a box.
    return kOther.Type() == BOX_BV && static_cast<const NiBoxBV&>(kOther).m_kBox == m_kBox;
}

void NiBoxBV::Describe(const char* pcName, NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFormat("%s = BOX_BV", pcName));
}

NiBoundingVolume* NiBoxBV::CreateFromStream(NiObjectStream& kStream)
{
    NiBoxBV* pkBox = new NiBoxBV;
    pkBox->LoadBinary(kStream);
    return pkBox;
}
