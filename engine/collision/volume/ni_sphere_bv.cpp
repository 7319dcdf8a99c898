/*
 * Implements the sphere volume, whose whole state is one NiSphere, so no derived shape needs
 * refreshing after a change. Records hold the centre, then the radius. WrapSphere lends out a
 * single static volume, while CreateFromStream returns a new one that the caller owns.
 */
#include "engine/collision/volume/ni_sphere_bv.h"

#include <cmath>

#include "engine/core/stream/ni_object_stream.h"

void NiSphereBV::LoadBinary(NiObjectStream& kStream)
{
    m_kSphere.m_kCenter.Read(kStream);
    kStream.Read(m_kSphere.m_fRadius);
}

void NiSphereBV::SaveBinary(NiObjectStream& kStream) const
{
    NiBoundingVolume::SaveBinary(kStream);
    m_kSphere.m_kCenter.Write(kStream);
    kStream.Write(m_kSphere.m_fRadius);
}

void NiSphereBV::UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform)
{
    const NiSphere& kModelSphere = static_cast<const NiSphereBV&>(kModel).m_kSphere;
    m_kSphere.m_kCenter = kXform.m_fScale * kXform.m_kRotate.Apply(kModelSphere.m_kCenter) + kXform.m_kTranslate;
    // Rotation does not affect a radius: 1.5 at scale 2 becomes 3.
    m_kSphere.m_fRadius = kXform.m_fScale * kModelSphere.m_fRadius;
}

void NiSphereBV::Copy(const NiBoundingVolume& kOther)
{
    m_kSphere = static_cast<const NiSphereBV&>(kOther).m_kSphere;
}

bool NiSphereBV::IsEqual(const NiBoundingVolume& kOther) const
{
    return kOther.Type() == SPHERE_BV && static_cast<const NiSphereBV&>(kOther).m_kSphere == m_kSphere;
}

void NiSphereBV::Describe(const char* pcName, NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeFormat("%s = SPHERE_BV", pcName));
    kTexts.Add(m_kSphere.m_kCenter.Describe("     center"));
    // Cuts the radius to two decimals without rounding, so 1.239 is shown as 1.23.
    const double dRadius = std::trunc(100.0 * double(m_kSphere.m_fRadius)) * 0.01;
    kTexts.Add(NiDescribeFormat("     radius = %g", dRadius));
}

NiBoundingVolume* NiSphereBV::CreateFromStream(NiObjectStream& kStream)
{
    NiSphereBV* pkSphere = new NiSphereBV;
    pkSphere->LoadBinary(kStream);
    return pkSphere;
}

NiBoundingVolume* NiSphereBV::WrapSphere(const NiSphere& kSphere)
{
    // All calls share this object: each one overwrites the sphere seen through earlier pointers,
    // and callers must not delete it.
    static NiSphereBV kShared;
    kShared.m_kSphere = kSphere;
    return &kShared;
}
