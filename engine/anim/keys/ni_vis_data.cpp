/*
 * Holds a list of timed on/off keys and streams, compares and describes it. The key work itself is
 * left to the bool-key routines, as these keys switch and do not blend.
 */
#include "engine/anim/keys/ni_vis_data.h"

#include <cstddef>

#include "engine/anim/keys/ni_bool_keys.h"

NI_IMPLEMENT_CLASS(NiVisData, NiObject)
NI_IMPLEMENT_CREATE(NiVisData)

void NiVisData::InsertBoundaryKeys(float fBegin, float fEnd) { NiAddBoolBoundaryKeys(m_kKeys, fBegin, fEnd); }

// Copies share this object, so boundary keys inserted for one owner appear for the others.
NiObject* NiVisData::MakeCopy(NiCopyContext&) const { return const_cast<NiVisData*>(this); }

void NiVisData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    NiReadBoolKeys(kStream, m_kKeys);
}

void NiVisData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    NiWriteBoolKeys(kStream, m_kKeys);
}

// Times are compared exactly and by position, so the same keys in another order do not match. The
// sizes are tested first because the loop indexes both arrays.
bool NiVisData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const std::vector<NiBoolKey>& kOther = static_cast<const NiVisData*>(pkOther)->m_kKeys;
    if (kOther.size() != m_kKeys.size())
        return false;
    for (size_t i = 0; i < m_kKeys.size(); ++i)
        if (m_kKeys[i].m_fTime != kOther[i].m_fTime || m_kKeys[i].m_bValue != kOther[i].m_bValue)
            return false;
    return true;
}

void NiVisData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeUInt("m_uiNumVisKeys", GetNumKeys()));
}
