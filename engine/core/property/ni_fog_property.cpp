/*
 * Copies, streams, compares and describes the fog property. Loading has to cope with three
 * placements of the flag word: after the base data in newer files, and in two different bit
 * layouts inside the base data of older ones. Whichever applies, m_usFlags ends up in the current
 * layout, which is the one WriteBody saves.
 */
#include "engine/core/property/ni_fog_property.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiFogProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiFogProperty)

NiObject* NiFogProperty::MakeCopy(NiCopyContext& kContext) const
{
    NiFogProperty* pkCopy = new NiFogProperty;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_fDepth = m_fDepth;
    pkCopy->m_kColor = m_kColor;
    return pkCopy;
}

void NiFogProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    if (!IsOldFlagFile(kStream)) {
        kStream.Read(m_usFlags);
    } else if (kStream.GetFileVersion() >= NiStreamVersion(5, 0, 0, 22)) {
        m_usFlags = static_cast<uint16_t>(GetOldFlags() & 7);
    } else {
        const uint16_t usOld = GetOldFlags();
        // Earlier files keep the switch in bit 1 and the function in bits 3-4, which move to bit 0
        // and bits 1-2. For example, 0x0A gives 1 | (1 << 1) = 3: fog on with FOG_RANGE_SQ.
        m_usFlags = static_cast<uint16_t>(((usOld >> 1) & 1) | (((usOld >> 3) & 3) << 1));
    }
    kStream.Read(m_fDepth);
    m_kColor.Read(kStream);
}

void NiFogProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(m_fDepth);
    m_kColor.Write(kStream);
}

bool NiFogProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther)) {
        return false;
    }
    const auto* pkFog = static_cast<const NiFogProperty*>(pkOther);
    // The depth is compared exactly, with no tolerance.
    return FlagBitsMatch(*pkFog, 7) && m_fDepth == pkFog->m_fDepth && m_kColor == pkFog->m_kColor;
}

void NiFogProperty::Describe(NiTextList& kTexts) const
{
    static const char* const s_apcNames[] = {"FOG_Z_LINEAR", "FOG_RANGE_SQ", "FOG_VERTEX_ALPHA"};
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiFogProperty"));
    kTexts.Add(NiDescribeBool("Enable", GetFog()));
    kTexts.Add(NiDescribeFloat("Depth", m_fDepth));
    // Function value 3 fits the 2-bit field but has no name, so it is shown as a number.
    kTexts.Add(NiDescribeEnum("Function", GetFogFunction(), s_apcNames, 3));
    kTexts.Add(m_kColor.Describe("Color"));
}
