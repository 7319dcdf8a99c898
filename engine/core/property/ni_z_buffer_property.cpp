/*
 * Copies, streams, compares and describes the depth settings of a scene object. The test and write
 * switches share the inherited flag word as bits 0 and 1, while the test function has its own
 * field, so each operation handles both places. Reading and writing call the base first and must
 * keep the same field order.
 */
#include "engine/core/property/ni_z_buffer_property.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiZBufferProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiZBufferProperty)

NiObject* NiZBufferProperty::MakeCopy(NiCopyContext& kContext) const
{
    NiZBufferProperty* pkCopy = new NiZBufferProperty;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_eTest = m_eTest;
    return pkCopy;
}

void NiZBufferProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    if (IsOldFlagFile(kStream)) {
        // Old files use the same two low bits; the mask drops whatever else their word held. A
        // word of 13 gives 1: test on, write off.
        m_usFlags = static_cast<uint16_t>(GetOldFlags() & 3);
    } else {
        kStream.Read(m_usFlags);
    }
    // Older files carry no test function, so the field keeps its value, TEST_LESSEQUAL in a new
    // object.
    if (kStream.GetFileVersion() >= NiStreamVersion(4, 1, 0, 5)) {
        uint32_t uiTest = 0;
        kStream.Read(uiTest);
        m_eTest = static_cast<TestFunction>(uiTest);
    }
}

void NiZBufferProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(static_cast<uint32_t>(m_eTest));
}

bool NiZBufferProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther)) {
        return false;
    }
    const auto* pkZ = static_cast<const NiZBufferProperty*>(pkOther);
    // Only the test and write bits count; other flag bits may differ between matching properties.
    return FlagBitsMatch(*pkZ, 3) && m_eTest == pkZ->m_eTest;
}

void NiZBufferProperty::Describe(NiTextList& kTexts) const
{
    // Indexed by the value of TestFunction, so the order and the count of 8 must follow the enum.
    static const char* const s_apcTests[] = {"TEST_ALWAYS",   "TEST_LESS",     "TEST_EQUAL",
                                             "TEST_LESSEQUAL", "TEST_GREATER", "TEST_NOTEQUAL",
                                             "TEST_GREATEREQUAL", "TEST_NEVER"};
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiZBufferProperty"));
    kTexts.Add(NiDescribeBool("m_bZTest", GetZBufferTest()));
    kTexts.Add(NiDescribeBool("m_bZWrite", GetZBufferWrite()));
    kTexts.Add(NiDescribeEnum("m_eTest", m_eTest, s_apcTests, 8));
}
