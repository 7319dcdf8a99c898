/*
 * Writes keyed RGBA values to a colour extra data entry, directly or mixed by weight with a colour
 * saved earlier.
 */
#pragma once

#include "engine/anim/controller/ni_keyed_extra_data_controller.h"
#include "engine/anim/keys/ni_color_data.h"

// Animates the colour of a named colour extra data entry.
class NiColorExtraDataController : public NiKeyedExtraDataController<NiColorData> {
    NI_DECLARE_CLASS(NiColorExtraDataController);
    NI_DECLARE_CREATE;

public:
    NiColorExtraDataController() = default;
    ~NiColorExtraDataController() override = default;

    void Update(float fTime) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    // Entry colour taken at the last BlendUpdate with bReset set; later blends weigh the new key
    // colour against it.
    NiRGBA m_kSavedColor = NiRGBA::DEFAULT;
};
