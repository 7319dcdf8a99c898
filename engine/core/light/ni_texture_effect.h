#pragma once

#include "engine/core/light/ni_dynamic_effect.h"

// A projected texture: projected light or shadow, environment map or fog map.
class NiTextureEffect : public NiDynamicEffect {
    NI_DECLARE_CLASS(NiTextureEffect);

public:
    enum TextureType : uint32_t {
        PROJECTED_LIGHT = 0,
        PROJECTED_SHADOW = 1,
        ENVIRONMENT_MAP = 2,
        FOG_MAP = 3,
    };

    NiTextureEffect();

    uint32_t GetEffectType() const override { return TEXTURE_EFFECT; }

    TextureType GetTextureType() const { return m_eTextureMode; }
    void SetTextureType(TextureType eType) { m_eTextureMode = eType; }

private:
    TextureType m_eTextureMode = PROJECTED_LIGHT;
};
