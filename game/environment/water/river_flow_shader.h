#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/render/texture/ni_texture.h"

// Flowing water drawn by the fixed-function passes: the stage that samples
// the chosen texture gets a texture transform that shifts v by the flow.
// It answers the default shader's type record.
class RiverFlowShader : public NiD3DDefaultShader {
public:

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    void SetTime(float fSeconds) { m_fTime = fSeconds; }
    // Texture units per 1000 seconds; restarts the scroll.
    void SetFlowSpeed(float fSpeed);
    void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }

    float GetOffset() const { return m_fOffset; }
    // Moves the scroll by the time since the previous draw, as a draw does.
    void AdvanceOffset();

private:
    bool m_bEnabled = true;
    float m_fTime = 0.0f;
    float m_fLastTime = 0.0f;
    float m_fFlowSpeed = 0.0f;
    float m_fOffset = 0.0f;
    ObjectRef<NiTexture> m_spTexture;
};
