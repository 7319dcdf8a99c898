/*
 * Copies, streams, compares and describes the alpha property, whose state is the flag word kept in
 * NiProperty plus a test reference byte. Loading relies on NiProperty::ReadBody running first,
 * since that call fetches the flag word of old files. Saving uses the newer layout: base data,
 * flag word, then reference byte.
 */
#include "engine/core/property/ni_alpha_property.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiAlphaProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiAlphaProperty)

namespace {

// Indexed by AlphaFunction value, so the order must follow that enum.
const char* const s_apcAlphaNames[] = {
    "ALPHA_ONE",      "ALPHA_ZERO",        "ALPHA_SRCCOLOR",  "ALPHA_INVSRCCOLOR",
    "ALPHA_DESTCOLOR", "ALPHA_INVDESTCOLOR", "ALPHA_SRCALPHA", "ALPHA_INVSRCALPHA",
    "ALPHA_DESTALPHA", "ALPHA_INVDESTALPHA", "ALPHA_SRCALPHASAT"};

}  // namespace

NiObject* NiAlphaProperty::MakeCopy(NiCopyContext& kContext) const
{
    NiAlphaProperty* pkCopy = new NiAlphaProperty;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_ucAlphaTestRef = m_ucAlphaTestRef;
    return pkCopy;
}

void NiAlphaProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    if (IsOldFlagFile(kStream)) {
        // The base read has already consumed this word from the stream; the mask keeps bits 0 to
        // 13, the ones this kind defines.
        m_usFlags = static_cast<uint16_t>(GetOldFlags() & 0x3FFF);
    } else {
        kStream.Read(m_usFlags);
    }
    kStream.Read(m_ucAlphaTestRef);
}

void NiAlphaProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(m_ucAlphaTestRef);
}

bool NiAlphaProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther)) {
        return false;
    }
    // The cast needs the base test above to have ruled out objects of other kinds.
    const auto* pkAlpha = static_cast<const NiAlphaProperty*>(pkOther);
    // 0x1FFF covers bits 0 to 12, so the no-sorter bit 13 has no effect on equality.
    return FlagBitsMatch(*pkAlpha, 0x1FFF) && m_ucAlphaTestRef == pkAlpha->m_ucAlphaTestRef;
}

void NiAlphaProperty::Describe(NiTextList& kTexts) const
{
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiAlphaProperty"));
    kTexts.Add(NiDescribeBool("m_bAlpha", GetAlphaBlending()));
    // The 4-bit field can also hold 11 to 15, which have no name and are shown as numbers.
    kTexts.Add(NiDescribeEnum("m_eSrcBlend", GetSrcBlendMode(), s_apcAlphaNames, 11));
    kTexts.Add(NiDescribeEnum("m_eDestBlend", GetDestBlendMode(), s_apcAlphaNames, 11));
}
