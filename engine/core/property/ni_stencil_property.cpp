/*
 * Copies, streams, compares and prints the stencil state of a property. Each operation lets the
 * NiProperty part go first and then handles the fields declared in this class. The values lie in
 * the stream one after another without names or tags, so ReadBody and WriteBody must agree on
 * order and width. A new field has to be added to copying, reading, writing and comparing
 * together, or it is lost in one of them.
 */
#include "engine/core/property/ni_stencil_property.h"

#include "engine/core/property/ni_property_describe.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiStencilProperty, NiProperty)
NI_IMPLEMENT_CREATE(NiStencilProperty)

namespace {

// Reads through a 32-bit temporary, matching the uint32_t that WriteBody emits for each enum. The
// temporary starts at 0, so a read that stores nothing yields the enumerator with value 0.
template <class E>
void ReadEnum(NiObjectStream& kStream, E& eValue)
{
    uint32_t uiValue = 0;
    kStream.Read(uiValue);
    eValue = static_cast<E>(uiValue);
}

}  // namespace

NiObject* NiStencilProperty::MakeCopy(NiCopyContext& kContext) const
{
    NiStencilProperty* pkCopy = new NiStencilProperty;
    // The inherited part is filled first; the assignments below then replace the constructor
    // defaults, such as TEST_GREATER, with this object's values.
    CopyMembers(pkCopy, kContext);
    pkCopy->m_bEnable = m_bEnable;
    pkCopy->m_eTest = m_eTest;
    pkCopy->m_uiRef = m_uiRef;
    pkCopy->m_uiMask = m_uiMask;
    pkCopy->m_eFailAct = m_eFailAct;
    pkCopy->m_eZFailAct = m_eZFailAct;
    pkCopy->m_ePassAct = m_ePassAct;
    pkCopy->m_eDrawMode = m_eDrawMode;
    return pkCopy;
}

void NiStencilProperty::ReadBody(NiObjectStream& kStream)
{
    NiProperty::ReadBody(kStream);
    uint8_t ucEnable = 0;
    kStream.Read(ucEnable);
    // The flag takes one byte in the stream and any nonzero value counts as true. A byte of 5
    // therefore becomes true and is written back as 1.
    m_bEnable = ucEnable != 0;
    ReadEnum(kStream, m_eTest);
    kStream.Read(m_uiRef);
    kStream.Read(m_uiMask);
    ReadEnum(kStream, m_eFailAct);
    ReadEnum(kStream, m_eZFailAct);
    ReadEnum(kStream, m_ePassAct);
    ReadEnum(kStream, m_eDrawMode);
}

void NiStencilProperty::WriteBody(NiObjectStream& kStream) const
{
    NiProperty::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_bEnable ? 1 : 0));
    kStream.Write(static_cast<uint32_t>(m_eTest));
    kStream.Write(m_uiRef);
    kStream.Write(m_uiMask);
    kStream.Write(static_cast<uint32_t>(m_eFailAct));
    kStream.Write(static_cast<uint32_t>(m_eZFailAct));
    kStream.Write(static_cast<uint32_t>(m_ePassAct));
    kStream.Write(static_cast<uint32_t>(m_eDrawMode));
}

bool NiStencilProperty::Matches(const NiObject* pkOther) const
{
    if (!NiProperty::Matches(pkOther)) {
        return false;
    }
    // The downcast relies on the base comparison above having accepted pkOther, so that test must
    // stay first.
    const auto* pkStencil = static_cast<const NiStencilProperty*>(pkOther);
    return m_bEnable == pkStencil->m_bEnable && m_eTest == pkStencil->m_eTest &&
           m_uiRef == pkStencil->m_uiRef && m_uiMask == pkStencil->m_uiMask &&
           m_eFailAct == pkStencil->m_eFailAct && m_eZFailAct == pkStencil->m_eZFailAct &&
           m_ePassAct == pkStencil->m_ePassAct && m_eDrawMode == pkStencil->m_eDrawMode;
}

void NiStencilProperty::Describe(NiTextList& kTexts) const
{
    // The tables follow the enumerator order, as the enum value selects the name: TEST_GREATER is
    // 4 and lines up with entry 4 here. The counts 8, 6 and 4 passed below are the table lengths
    // and must change with them.
    static const char* const s_apcTests[] = {"TEST_NEVER",   "TEST_LESS",     "TEST_EQUAL",
                                             "TEST_LESSEQUAL", "TEST_GREATER", "TEST_NOTEQUAL",
                                             "TEST_GREATEREQUAL", "TEST_ALWAYS"};
    static const char* const s_apcActions[] = {"ACTION_KEEP",      "ACTION_ZERO",
                                               "ACTION_REPLACE",   "ACTION_INCREMENT",
                                               "ACTION_DECREMENT", "ACTION_INVERT"};
    static const char* const s_apcModes[] = {"DRAW_CCW_OR_BOTH", "DRAW_CCW", "DRAW_CW",
                                             "DRAW_BOTH"};
    NiProperty::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiStencilProperty"));
    kTexts.Add(NiDescribeBool("m_bEnable", m_bEnable));
    kTexts.Add(NiDescribeUInt("m_uiRef", m_uiRef));
    kTexts.Add(NiDescribeUInt("m_uiMask", m_uiMask));
    kTexts.Add(NiDescribeEnum("m_eTest", m_eTest, s_apcTests, 8));
    kTexts.Add(NiDescribeEnum("m_eFailAct", m_eFailAct, s_apcActions, 6));
    kTexts.Add(NiDescribeEnum("m_eZFailAct", m_eZFailAct, s_apcActions, 6));
    kTexts.Add(NiDescribeEnum("m_ePassAct", m_ePassAct, s_apcActions, 6));
    kTexts.Add(NiDescribeEnum("m_eDrawMode", m_eDrawMode, s_apcModes, 4));
}
