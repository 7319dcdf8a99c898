/*
 * Holds four float key arrays that animate texture coordinates and streams, compares and describes
 * them. Reading and writing both walk the arrays in Channel order, which therefore fixes the
 * stream layout. The applied values are run-time state: they are neither streamed nor compared.
 */
#include "engine/anim/keys/ni_uv_data.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_key_stream.h"

NI_IMPLEMENT_CLASS(NiUVData, NiObject)
NI_IMPLEMENT_CREATE(NiUVData)

void NiUVData::ResetApplied()
{
    // Offset 0 and tiling 1 leave texture coordinates unchanged.
    m_afApplied[U_OFFSET] = 0.0f;
    m_afApplied[V_OFFSET] = 0.0f;
    m_afApplied[U_TILING] = 1.0f;
    m_afApplied[V_TILING] = 1.0f;
}

// Returns this same object, so copies share its keys and applied values, and a change through one
// is seen by the others.
NiObject* NiUVData::MakeCopy(NiCopyContext&) const { return const_cast<NiUVData*>(this); }

void NiUVData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    for (NiFloatKeys& kKeys : m_akKeys)
        NiReadKeyChannel(kStream, kKeys);
}

void NiUVData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    for (const NiFloatKeys& kKeys : m_akKeys)
        NiWriteKeyChannel(kStream, kKeys);
}

bool NiUVData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiUVData*>(pkOther);
    for (int i = 0; i < 4; ++i)
        if (!NiKeyArraysEqual(m_akKeys[i], o->m_akKeys[i]))
            return false;
    return true;
}

void NiUVData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    // Lists both U counts before the V counts, unlike the array order.
    kTexts.Add(NiDescribeUInt("m_uiNumUOffsetKeys", m_akKeys[U_OFFSET].GetCount()));
    kTexts.Add(NiDescribeUInt("m_uiNumUTilingKeys", m_akKeys[U_TILING].GetCount()));
    kTexts.Add(NiDescribeUInt("m_uiNumVOffsetKeys", m_akKeys[V_OFFSET].GetCount()));
    kTexts.Add(NiDescribeUInt("m_uiNumVTilingKeys", m_akKeys[V_TILING].GetCount()));
}
