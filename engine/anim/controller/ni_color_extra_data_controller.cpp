/*
 * Plays colour keys onto a colour extra data entry. Update writes the sampled colour straight into
 * the entry. BlendUpdate lets Update do that, reads the colour back and replaces it with a
 * weighted mix of it and a colour saved earlier.
 */
#include "engine/anim/controller/ni_color_extra_data_controller.h"

#include "engine/core/extra/ni_color_extra_data.h"

NI_IMPLEMENT_CLASS(NiColorExtraDataController, NiExtraDataController)
NI_IMPLEMENT_CREATE(NiColorExtraDataController)

void NiColorExtraDataController::Update(float fTime)
{
    auto* pkEntry = NiDynamicCast<NiColorExtraData>(static_cast<NiObject*>(m_spExtraData));
    // SkipUpdate is tested last, so it is not called at all without a target or a colour entry.
    if (!GetTarget() || !pkEntry || SkipUpdate(fTime))
        return;
    NiRGBA kColor;
    if (ValueAtScaledTime(kColor))
        pkEntry->SetValue(kColor.r, kColor.g, kColor.b, kColor.a);
}

void NiColorExtraDataController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    auto* pkEntry = NiDynamicCast<NiColorExtraData>(static_cast<NiObject*>(m_spExtraData));
    if (!pkEntry)
        return;
    if (bReset)
        m_kSavedColor = pkEntry->GetValue();
    // Forces Update to write the pure key colour, so an earlier blend is not blended again.
    m_bForceNextUpdate = true;
    Update(fTime);
    const NiRGBA& kNew = pkEntry->GetValue();
    float fKeep = 1.0f - fWeight;
    // A channel saved as 0.2 and keyed as 1.0 becomes 0.75 * 0.2 + 0.25 * 1.0 = 0.4 at weight
    // 0.25. All four channels are computed before SetValue runs, so it cannot disturb them through
    // kNew.
    pkEntry->SetValue(fKeep * m_kSavedColor.r + fWeight * kNew.r, fKeep * m_kSavedColor.g + fWeight * kNew.g,
                      fKeep * m_kSavedColor.b + fWeight * kNew.b, fKeep * m_kSavedColor.a + fWeight * kNew.a);
}

NiObject* NiColorExtraDataController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiColorExtraDataController;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}

void NiColorExtraDataController::Describe(NiTextList& kTexts) const
{
    NiExtraDataController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
