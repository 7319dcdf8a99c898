/*
 * Writes a keyed float into one element of a named float array, directly or mixed with a value
 * saved earlier. The element index is an extra stream field, placed before the data link through
 * the two hooks that the template's ReadBody and WriteBody call.
 */
#include "engine/anim/controller/ni_floats_extra_data_controller.h"

#include "engine/core/extra/ni_floats_extra_data.h"

NI_IMPLEMENT_CLASS(NiFloatsExtraDataController, NiExtraDataController)
NI_IMPLEMENT_CREATE(NiFloatsExtraDataController)

void NiFloatsExtraDataController::Update(float fTime)
{
    auto* pkEntry = NiDynamicCast<NiFloatsExtraData>(static_cast<NiObject*>(m_spExtraData));
    if (!GetTarget() || !pkEntry || SkipUpdate(fTime))
        return;
    float fValue = 0.0f;
    // The cast turns the default index of -1 into 4294967295, so an element index has to be set or
    // loaded before the controller runs.
    if (ValueAtScaledTime(fValue))
        pkEntry->SetValue(static_cast<uint32_t>(m_iFloatsExtraDataIndex), fValue);
}

void NiFloatsExtraDataController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    auto* pkEntry = NiDynamicCast<NiFloatsExtraData>(static_cast<NiObject*>(m_spExtraData));
    if (!pkEntry)
        return;
    uint32_t uiIndex = static_cast<uint32_t>(m_iFloatsExtraDataIndex);
    // The saved value belongs to the element chosen now, so a change of index needs a new reset
    // before blending.
    if (bReset)
        m_fSavedValue = pkEntry->GetValue(uiIndex);
    m_bForceNextUpdate = true;
    Update(fTime);
    // A saved value of 10 and a keyed value of 20 at weight 0.3 give 7 + 6 = 13.
    pkEntry->SetValue(uiIndex, (1.0f - fWeight) * m_fSavedValue + fWeight * pkEntry->GetValue(uiIndex));
}

NiObject* NiFloatsExtraDataController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiFloatsExtraDataController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_iFloatsExtraDataIndex = m_iFloatsExtraDataIndex;
    return pkCopy;
}

void NiFloatsExtraDataController::ReadOwnFields(NiObjectStream& kStream)
{
    // This must call the ReadBody of NiExtraDataController and not the template's, which calls
    // this hook and would recurse without end.
    NiExtraDataController::ReadBody(kStream);
    kStream.Read(m_iFloatsExtraDataIndex);
}

void NiFloatsExtraDataController::WriteOwnFields(NiObjectStream& kStream) const
{
    NiExtraDataController::WriteBody(kStream);
    // The index comes after the base fields and before the data link, the order in which
    // ReadOwnFields and the template's ReadBody take them.
    kStream.Write(m_iFloatsExtraDataIndex);
}

bool NiFloatsExtraDataController::Matches(const NiObject* pkOther) const
{
    return NiKeyedExtraDataController::Matches(pkOther) &&
           static_cast<const NiFloatsExtraDataController*>(pkOther)->m_iFloatsExtraDataIndex ==
               m_iFloatsExtraDataIndex;
}

void NiFloatsExtraDataController::Describe(NiTextList& kTexts) const
{
    NiExtraDataController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeInt("m_iFloatsExtraDataIndex", m_iFloatsExtraDataIndex));
}
