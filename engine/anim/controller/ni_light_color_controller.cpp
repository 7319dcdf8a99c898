/*
 * Feeds a keyed colour to a light, either as its ambient colour or as its diffuse and specular
 * colours. Update writes the keyed colour through WriteColor; BlendUpdate lets Update do so, reads
 * the colour back, mixes it with the one saved at the last reset and writes it again.
 */
#include "engine/anim/controller/ni_light_color_controller.h"

#include "engine/core/light/ni_light.h"

NI_IMPLEMENT_CLASS(NiLightColorController, NiTimeController)
NI_IMPLEMENT_CREATE(NiLightColorController)

void NiLightColorController::WriteColor(const NiColor& kColor)
{
    NiLight* pkLight = GetTargetAs<NiLight>();
    if (!pkLight)
        return;
    bool bAmbient = GetAmbient();
    pkLight->SetAmbientColor(bAmbient ? kColor : NiColor::BLACK);
    pkLight->SetDiffuseColor(bAmbient ? NiColor::BLACK : kColor);
    pkLight->SetSpecularColor(bAmbient ? NiColor::BLACK : kColor);
}

void NiLightColorController::Update(float fTime)
{
    if (SkipUpdate(fTime) || !GetTargetAs<NiLight>())
        return;
    NiColor kColor;
    if (ColorAtScaledTime(kColor))
        WriteColor(kColor);
}

void NiLightColorController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    NiLight* pkLight = GetTargetAs<NiLight>();
    if (!pkLight)
        return;
    if (bReset)
        m_kSavedColor = GetAmbient() ? pkLight->GetAmbientColor() : pkLight->GetDiffuseColor();
    m_bForceNextUpdate = true;
    Update(fTime);
    // Reading diffuse is enough for specular too, as WriteColor gives both the same value. If
    // Update wrote nothing, this is the light's present colour.
    NiColor kNew = GetAmbient() ? pkLight->GetAmbientColor() : pkLight->GetDiffuseColor();
    WriteColor(Blend(m_kSavedColor, kNew, fWeight));
}

bool NiLightColorController::TargetIsValid() const { return GetTargetAs<NiLight>() != nullptr; }

NiObject* NiLightColorController::MakeCopy(NiCopyContext& kContext) const
{
    NiLightColorController* pkCopy = new NiLightColorController;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
