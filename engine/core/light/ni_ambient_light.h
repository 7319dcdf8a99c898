/*
 * Gives NiLight its ambient kind; GetEffectType returns 0, which makes NiEffectSet file the object
 * among its lights.
 */
#pragma once

#include "engine/core/light/ni_light.h"

// Light without position or direction.
class NiAmbientLight : public NiLight {
    NI_DECLARE_CLASS(NiAmbientLight);
    NI_DECLARE_CREATE;

public:
    NiAmbientLight() = default;

    uint32_t GetEffectType() const override { return AMBIENT_LIGHT; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;
};
