/*
 * Plays float keys onto the alpha of a target material. Update is the direct path: it samples the
 * keys at the scaled time and writes the result to the material. BlendUpdate runs Update first and
 * then mixes the alpha found on the material with one saved earlier, so the material itself
 * carries the value between the two steps. CreateSubController makes a clone that covers just a
 * stretch of the timeline.
 */
#include "engine/anim/controller/ni_alpha_controller.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/property/ni_material_property.h"

NI_IMPLEMENT_CLASS(NiAlphaController, NiFloatController)
NI_IMPLEMENT_CREATE(NiAlphaController)

void NiAlphaController::Update(float fTime)
{
    if (SkipUpdate(fTime))
        return;
    // Without a material or a key value nothing is written, so the material keeps its last alpha.
    NiMaterialProperty* pkMaterial = GetTargetAs<NiMaterialProperty>();
    float fAlpha = 0.0f;
    if (!pkMaterial || !InterpolateAtScaledTime(fAlpha))
        return;
    pkMaterial->SetAlpha(fAlpha);
    pkMaterial->IncRevisionID();
}

bool NiAlphaController::SupportsSequences() const { return true; }

NiTimeController* NiAlphaController::CreateSubController(float fBegin, float fEnd, bool bLoop)
{
    NiAlphaController* pkClone = static_cast<NiAlphaController*>(Copy());
    CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
    if (const NiFloatKeys* pkKeys = GetKeys()) {
        // The clone gets a fresh NiFloatData before SetKeys, so the extracted keys do not go into
        // a data object it may share with this controller. A controller without keys passes on
        // only its timing.
        pkClone->SetFloatData(new NiFloatData);
        pkClone->SetKeys(NiExtractKeys(*pkKeys, fBegin, fEnd));
    }
    return pkClone;
}

void NiAlphaController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    NiMaterialProperty* pkMaterial = GetTargetAs<NiMaterialProperty>();
    if (!pkMaterial)
        return;
    if (bReset)
        m_fSavedAlpha = pkMaterial->GetAlpha();
    // Update has to write the keyed alpha again here; if it skipped, the line below would blend an
    // already blended value a second time.
    m_bForceNextUpdate = true;
    Update(fTime);
    // With a saved alpha of 1.0, a keyed alpha of 0.2 and a weight of 0.25 this gives 0.75 * 1.0 +
    // 0.25 * 0.2 = 0.8.
    pkMaterial->SetAlpha((1.0f - fWeight) * m_fSavedAlpha + fWeight * pkMaterial->GetAlpha());
}

bool NiAlphaController::TargetIsValid() const { return GetTargetAs<NiMaterialProperty>() != nullptr; }

NiObject* NiAlphaController::MakeCopy(NiCopyContext& kContext) const
{
    NiAlphaController* pkCopy = new NiAlphaController;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
