/*
 * Copies, streams, compares and prints how vertex colours are used: a source mode and a lighting
 * mode. The NiProperty part is handled first in each operation. Both modes are stored as 32-bit
 * values after a 16-bit flag word, which ReadBody obtains differently for old files.
 */
#include "engine/core/property/ni_vertex_color_property.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiVertexColorProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiVertexColorProperty)

NiObject* NiVertexColorProperty::MakeCopy(NiCopyContext& kContext) const
{
    NiVertexColorProperty* pkCopy = new NiVertexColorProperty;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_eSource = m_eSource;
    pkCopy->m_eLighting = m_eLighting;
    return pkCopy;
}

void NiVertexColorProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    // Old flag files have no separate flag word here, so nothing is read for it. The low three
    // bits of the old flags are used instead: 0x1D & 7 gives 5.
    if (IsOldFlagFile(kStream)) {
        m_usFlags = static_cast<uint16_t>(GetOldFlags() & 7);
    } else {
        kStream.Read(m_usFlags);
    }
    // The modes are read as 32-bit integers and then cast, in the same order as in WriteBody.
    uint32_t uiSource = 0;
    uint32_t uiLighting = 0;
    kStream.Read(uiSource);
    kStream.Read(uiLighting);
    m_eSource = static_cast<SourceVertexMode>(uiSource);
    m_eLighting = static_cast<LightingMode>(uiLighting);
}

void NiVertexColorProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(static_cast<uint32_t>(m_eSource));
    kStream.Write(static_cast<uint32_t>(m_eLighting));
}

bool NiVertexColorProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther)) {
        return false;
    }
    // The cast depends on the base comparison having succeeded.
    const auto* pkColor = static_cast<const NiVertexColorProperty*>(pkOther);
    return m_eSource == pkColor->m_eSource && m_eLighting == pkColor->m_eLighting;
}

void NiVertexColorProperty::Describe(NiTextList& kTexts) const
{
    // Names stand in the order of the enum values, and the counts 3 and 2 below must equal the
    // table lengths.
    static const char* const s_apcSources[] = {"SOURCE_IGNORE", "SOURCE_EMISSIVE", "SOURCE_AMB_DIFF"};
    static const char* const s_apcLighting[] = {"LIGHTING_E", "LIGHTING_E_A_D"};
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiVertexColorProperty"));
    kTexts.Add(NiDescribeEnum("m_eSource", m_eSource, s_apcSources, 3));
    kTexts.Add(NiDescribeEnum("m_eLighting", m_eLighting, s_apcLighting, 2));
}
