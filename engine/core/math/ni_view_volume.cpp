/*
 * Stores the frustum bounds exactly as given, without ordering or checking them, and prints them
 * as one line with near and far ahead of the sides.
 */
#include "engine/core/math/ni_view_volume.h"

#include "engine/core/object/ni_describe.h"

NiViewVolume::NiViewVolume(float fLeft, float fRight, float fTop, float fBottom, float fNear,
                           float fFar, bool bOrtho)
    : m_fLeft(fLeft), m_fRight(fRight), m_fTop(fTop), m_fBottom(fBottom), m_fNear(fNear),
      m_fFar(fFar), m_bOrtho(bOrtho)
{
}

char* NiViewVolume::Describe(const char* pcName) const
{
    return NiDescribeFormat("%s = (N=%g,F=%g,L=%g,R=%g,T=%g,B=%g,O=%u)", pcName, m_fNear, m_fFar,
                        m_fLeft, m_fRight, m_fTop, m_fBottom, m_bOrtho ? 1u : 0u);
}
