/*
 * Drives a material's alpha from the float keys of the NiFloatController base, either directly or
 * weighted against an alpha saved earlier.
 */
#pragma once

#include "engine/anim/controller/ni_float_controller.h"

// Animates the alpha of its target material property.
class NiAlphaController : public NiFloatController {
    NI_DECLARE_CLASS(NiAlphaController);
    NI_DECLARE_CREATE;

public:
    NiAlphaController() = default;
    ~NiAlphaController() override = default;

    void Update(float fTime) override;
    bool SupportsSequences() const override;
    NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    bool TargetIsValid() const override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

private:
    // Material alpha read at the last BlendUpdate with bReset set; later blends start from it.
    float m_fSavedAlpha = 1.0f;
};
