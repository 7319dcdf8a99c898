/*
 * Writes an animated colour into one of the four colours of the target material property. Update
 * samples the keys and hands the result to WriteColor; BlendUpdate runs Update first and then
 * mixes what it wrote with a colour saved earlier. Without a material property as target nothing
 * is written.
 */
#include "engine/anim/controller/ni_material_color_controller.h"

#include "engine/core/property/ni_material_property.h"

NI_IMPLEMENT_CLASS(NiMaterialColorController, NiTimeController)
NI_IMPLEMENT_CREATE(NiMaterialColorController)

bool NiMaterialColorController::WriteColor(const NiColor& kColor)
{
    NiMaterialProperty* pkMaterial = GetTargetAs<NiMaterialProperty>();
    if (!pkMaterial)
        return false;
    // Just the low three bits choose, so a field of 9 acts as 9 & 7 = 1, DIFFUSE.
    switch (m_usField & 0x07) {
    case AMBIENT:
        pkMaterial->SetAmbientColor(kColor);
        break;
    case DIFFUSE:
        pkMaterial->SetDiffuseColor(kColor);
        break;
    case SPECULAR:
        pkMaterial->SetSpecularColor(kColor);
        break;
    case SELF_ILLUM:
        pkMaterial->SetEmittance(kColor);
        break;
    default:
        return false;
    }
    return true;
}

void NiMaterialColorController::Update(float fTime)
{
    if (SkipUpdate(fTime) || !GetTargetAs<NiMaterialProperty>())
        return;
    NiColor kColor;
    if (ColorAtScaledTime(kColor))
        WriteColor(kColor);
}

void NiMaterialColorController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    NiMaterialProperty* pkMaterial = GetTargetAs<NiMaterialProperty>();
    if (!pkMaterial)
        return;
    // Points at the property's own colour rather than a copy, so that the read after Update sees
    // what Update has just written.
    const NiColor* pkCurrent = nullptr;
    switch (m_usField & 0x07) {
    case AMBIENT:
        pkCurrent = &pkMaterial->GetAmbientColor();
        break;
    case DIFFUSE:
        pkCurrent = &pkMaterial->GetDiffuseColor();
        break;
    case SPECULAR:
        pkCurrent = &pkMaterial->GetSpecularColor();
        break;
    case SELF_ILLUM:
        pkCurrent = &pkMaterial->GetEmittance();
        break;
    default:
        break;
    }
    // The colour must be saved before Update overwrites it. Calls without bReset go on blending
    // from the same saved colour.
    if (bReset && pkCurrent)
        m_kSavedColor = *pkCurrent;
    m_bForceNextUpdate = true;
    Update(fTime);
    if (pkCurrent)
        WriteColor(Blend(m_kSavedColor, *pkCurrent, fWeight));
}

bool NiMaterialColorController::TargetIsValid() const { return GetTargetAs<NiMaterialProperty>() != nullptr; }

NiObject* NiMaterialColorController::MakeCopy(NiCopyContext& kContext) const
{
    NiMaterialColorController* pkCopy = new NiMaterialColorController;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
