/*
 * Builds planes from a normal and constant, a normal and point, or three points, and measures,
 * moves, compares and prints them. Normals are stored as given, so Distance is a true length only
 * for unit normals.
 */
#include "engine/core/math/ni_plane_eq.h"

#include "engine/core/math/ni_xform.h"
#include "engine/core/object/ni_describe.h"

NiPlaneEq::NiPlaneEq(const NiVec3& kNormal, float fConstant)
    : m_kNormal(kNormal), m_fConstant(fConstant)
{
}

NiPlaneEq::NiPlaneEq(const NiVec3& kNormal, const NiVec3& kPoint)
    : m_kNormal(kNormal), m_fConstant(kNormal.Dot(kPoint))
{
}

// The constant uses m_kNormal, which is initialized first because it is declared first.
NiPlaneEq::NiPlaneEq(const NiVec3& kP0, const NiVec3& kP1, const NiVec3& kP2)
    : m_kNormal((kP1 - kP0).UnitCross(kP2 - kP1)), m_fConstant(m_kNormal.Dot(kP0))
{
}

float NiPlaneEq::Distance(const NiVec3& kPoint) const
{
    return m_kNormal.Dot(kPoint) - m_fConstant;
}

void NiPlaneEq::Transform(const NiPlaneEq& kPlane, const NiXform& kXform)
{
    m_kNormal = kXform.m_kRotate.Apply(kPlane.m_kNormal);
    // Needs the already rotated normal. Without rotation, the plane x = 2 under scale 3 and
    // translation (1,0,0) gets the constant 3 * 2 + 1 = 7.
    m_fConstant = kXform.m_fScale * kPlane.m_fConstant + m_kNormal.Dot(kXform.m_kTranslate);
}

bool NiPlaneEq::Equals(const NiPlaneEq& kOther) const
{
    return m_kNormal == kOther.m_kNormal && m_fConstant == kOther.m_fConstant;
}

char* NiPlaneEq::Describe() const
{
    return NiDescribeFormat("(%g,%g,%g), %g", m_kNormal.x, m_kNormal.y, m_kNormal.z, m_fConstant);
}
