#pragma once

#include "engine/anim/controller/ni_pos_data_controller.h"

// Animates one colour of its target material property; the low three bits
// of the field select ambient, diffuse, specular or emissive (4 to 7: none).
class NiMaterialColorController : public NiPosDataController {
    NI_DECLARE_CLASS(NiMaterialColorController);
    NI_DECLARE_CREATE;

public:
    enum Field : uint16_t { AMBIENT = 0, DIFFUSE = 1, SPECULAR = 2, SELF_ILLUM = 3 };

    NiMaterialColorController() : NiPosDataController(0xFF, 0x07) {}
    ~NiMaterialColorController() override = default;

    uint16_t GetColorField() const { return m_usField; }
    void SetColorField(uint16_t usField) { m_usField = usField; }

    void Update(float fTime) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    bool TargetIsValid() const override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

private:
    bool WriteColor(const NiColor& kColor);
};
