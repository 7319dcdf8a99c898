/*
 * Writes the keyed float for the current time into the named extra data entry, either directly or
 * mixed with a value saved earlier. BlendUpdate runs the ordinary Update first and then mixes what
 * the entry holds.
 */
#include "engine/anim/controller/ni_float_extra_data_controller.h"

#include "engine/core/extra/ni_float_extra_data.h"

NI_IMPLEMENT_CLASS(NiFloatExtraDataController, NiExtraDataController)
NI_IMPLEMENT_CREATE(NiFloatExtraDataController)

void NiFloatExtraDataController::Update(float fTime)
{
    // An entry found by name may be of another class; the cast then gives null and nothing is
    // written.
    auto* pkEntry = NiDynamicCast<NiFloatExtraData>(static_cast<NiObject*>(m_spExtraData));
    if (!GetTarget() || !pkEntry || SkipUpdate(fTime))
        return;
    float fValue = 0.0f;
    if (ValueAtScaledTime(fValue))
        pkEntry->SetValue(fValue);
}

void NiFloatExtraDataController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    auto* pkEntry = NiDynamicCast<NiFloatExtraData>(static_cast<NiObject*>(m_spExtraData));
    if (!pkEntry)
        return;
    // Later calls without bReset keep mixing against this same value, not against the previous
    // blend.
    if (bReset)
        m_fSavedValue = pkEntry->GetValue();
    m_bForceNextUpdate = true;
    Update(fTime);
    // A saved value of 2 and a keyed value of 6 at weight 0.25 give 1.5 + 1.5 = 3.
    pkEntry->SetValue((1.0f - fWeight) * m_fSavedValue + fWeight * pkEntry->GetValue());
}

NiObject* NiFloatExtraDataController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiFloatExtraDataController;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiFloatExtraDataController::Describe(NiTextList& kTexts) const
{
    NiExtraDataController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
