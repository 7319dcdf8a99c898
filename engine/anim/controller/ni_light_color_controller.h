#pragma once

#include "engine/anim/controller/ni_pos_data_controller.h"

// Animates the colours of its target light: bit 0 of the flags set animates
// the ambient colour, clear the diffuse and specular colours; the others are
// written black.
class NiLightColorController : public NiPosDataController {
    NI_DECLARE_CLASS(NiLightColorController);
    NI_DECLARE_CREATE;

public:
    NiLightColorController() : NiPosDataController(0x3F, 0x01) {}
    ~NiLightColorController() override = default;

    bool GetAmbient() const { return (m_usField & 1) != 0; }
    void SetAmbient(bool bAmbient) { m_usField = static_cast<uint16_t>(bAmbient ? (m_usField | 1) : (m_usField & ~1)); }

    void Update(float fTime) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    bool TargetIsValid() const override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

private:
    void WriteColor(const NiColor& kColor);
};
