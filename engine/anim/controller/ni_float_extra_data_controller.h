/*
 * Evaluates float keys into a single-valued extra data entry, with key storage, streaming and data
 * sharing inherited from the keyed template.
 */
#pragma once

#include "engine/anim/controller/ni_keyed_extra_data_controller.h"
#include "engine/anim/keys/ni_float_data.h"

// Animates the value of a named float extra data entry.
class NiFloatExtraDataController : public NiKeyedExtraDataController<NiFloatData> {
    NI_DECLARE_CLASS(NiFloatExtraDataController);
    NI_DECLARE_CREATE;

public:
    NiFloatExtraDataController() = default;
    ~NiFloatExtraDataController() override = default;

    void Update(float fTime) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    // Entry value taken by the last BlendUpdate with bReset; before any reset, blends mix against
    // 1.
    float m_fSavedValue = 1.0f;
};
