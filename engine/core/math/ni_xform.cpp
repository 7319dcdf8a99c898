/*
 * Combines, inverts, compares and applies transforms that scale and rotate before translating.
 */
#include "engine/core/math/ni_xform.h"

NiXform NiXform::Compose(const NiXform& kOther) const
{
    NiXform kResult;
    kResult.m_kRotate = m_kRotate.Times(kOther.m_kRotate);
    kResult.m_kTranslate = m_kRotate.Apply(kOther.m_kTranslate) * m_fScale + m_kTranslate;
    kResult.m_fScale = m_fScale * kOther.m_fScale;
    return kResult;
}

void NiXform::Invert(NiXform& kOut) const
{
    kOut.m_kRotate = m_kRotate.Transpose();
    kOut.m_fScale = 1.0f / m_fScale;
    // This comes last because it needs the inverted rotation and scale. Scale 2 with translation
    // (4,0,0) and no rotation inverts to scale 0.5 and translation (-2,0,0).
    kOut.m_kTranslate = kOut.m_kRotate.Apply(-m_kTranslate) * kOut.m_fScale;
}

bool NiXform::Differs(const NiXform& kOther) const
{
    return !(m_kRotate.Equals(kOther.m_kRotate) && m_kTranslate == kOther.m_kTranslate &&
             m_fScale == kOther.m_fScale);
}

NiVec3 NiXform::Apply(const NiVec3& kPoint) const
{
    return m_kRotate.Apply(kPoint) * m_fScale + m_kTranslate;
}
