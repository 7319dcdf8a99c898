/*
 * Streams, compares and describes the one-switch kinds on behalf of the classes made by
 * NI_DECLARE_ON_OFF_PROPERTY.
 */
#include "engine/core/property/ni_on_off_property.h"

#include "engine/core/stream/ni_object_stream.h"

void NiOnOffProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    if (IsOldFlagFile(kStream)) {
        // Old files carry the word in the base data, read just above; bit 0 alone is kept.
        m_usFlags = static_cast<uint16_t>(GetOldFlags() & 1);
    } else {
        kStream.Read(m_usFlags);
    }
}

void NiOnOffProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(m_usFlags);
}

bool NiOnOffProperty::Matches(const NiObject* pkOther) const
{
    // Bits above the switch are ignored, and the cast is reached only once the base test has
    // passed.
    return NiProperty::Matches(pkOther) &&
           FlagBitsMatch(*static_cast<const NiOnOffProperty*>(pkOther), 1);
}

void NiOnOffProperty::DescribeSwitch(NiTextList& kTexts) const
{
    NiProperty::Describe(kTexts);
    // The name comes from the constructor because this layer has no type record to supply one.
    kTexts.Add(NiDescribeHeader(m_pcClassName));
    kTexts.Add(NiDescribeBool(m_pcSwitchName, GetSwitch()));
}
