#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "engine/render/texture/ni_texture.h"

// The fixed-function water surface: a du/dv bump map that scrolls and turns
// with time perturbs a reflection texture projected from the camera, and
// the result is tinted by a constant colour.
class EMBMShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    static constexpr uint32_t DEFAULT_TINT = 0xFF658E8Eu;

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    // Turns the bump matrix with the time: a = 5t; (0.01 cos a, -0.04 sin a,
    // 0.01 sin a, 0.04 cos a).
    void SetTime(float fTime);
    void SetStoredValue(uint32_t uiValue) { m_uiStoredValue = uiValue; }
    // Also restarts the scroll.
    void SetScrollSpeed(float fSpeed);
    // Kept within 0 to 1; sets both diagonal entries of the bump matrix.
    void SetBumpScale(float fScale);
    // Colour components 0 to 1.
    void SetTintColour(float fR, float fG, float fB);
    void SetReflectionTexture(NiTexture* pkTexture) { m_spReflection = pkTexture; }
    void SetBumpTexture(NiTexture* pkTexture) { m_spBump = pkTexture; }

    const float* GetBumpMatrix() const { return m_afBump; }
    uint32_t GetTintColour() const { return m_uiTint; }
    float GetScrollOffset() const { return m_fScrollOffset; }

private:
    bool m_bEnabled = true;
    ObjectRef<NiTexture> m_spReflection;
    ObjectRef<NiTexture> m_spBump;
    float m_fTime = 0.0f;
    float m_fPreviousTime = 0.0f;
    uint32_t m_uiStoredValue = 0;
    float m_fScrollSpeed = 0.0f;
    float m_fScrollOffset = 0.0f;
    float m_afBump[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    uint32_t m_uiTint = DEFAULT_TINT;
    ObjectRef<NiD3DRenderPass> m_spPass;
    ObjectRef<NiD3DStageState> m_aspStages[3];
};

// A du/dv bump texture of 256 x 256 with nine levels from an RGB bump image:
// level i (below the count) takes the top-left (256 >> i) square of the
// image's red and green, the rest are zero. Null when the image cannot be
// read.
ObjectRef<NiTexture> BuildDuDvTexture(const char* pcFileName, uint32_t uiLevels);
