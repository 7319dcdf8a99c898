#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "game/render/shaders/water/water_motion.h"
#include "engine/render/texture/ni_texture.h"

// River and lake surfaces: a vertex program lifts the surface by two
// travelling sine waves and a pixel program looks the reflection texture up
// through a normal map (3 x 2 environment-bump style), with a view-dependent
// or a constant alpha. Disabled, or without both textures, the geometry is
// drawn by the engine's default passes.
class ReflectionShader : public NiD3DDefaultShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    static constexpr uint32_t STAGE_COUNT = 4;

    ReflectionShader();
    ~ReflectionShader() override;

    bool SetupGeometry(NiGeometry* pkGeometry) override;
    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupShaderPrograms(const NiD3DShaderArgs& kArgs) override;

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    // Also adds the time to the accumulated time.
    void SetTime(float fTime);
    void SetHeight(float fHeight) { m_fHeight = fHeight; }
    // Also restarts the scroll.
    void SetScrollSpeed(float fSpeed);
    void SetWaves(const WaterWaves& kWaves) { m_kWaves = kWaves; }
    void SetConstantAlphaMode(bool bConstant) { m_bConstantAlphaMode = bConstant; }
    void SetConstantAlpha(float fAlpha) { m_fConstantAlpha = fAlpha; }
    // Kept within 0 to 1.
    void SetDisplayScale(float fScale);
    void SetOffsetScale(float fScale) { m_fOffsetScale = fScale; }
    void SetFirstVector(const NiVec3& kVector) { m_kFirstVector = kVector; }
    void SetSecondVector(const NiVec3& kVector) { m_kSecondVector = kVector; }
    void SetFogStart(float fStart) { m_fFogStart = fStart; }
    void SetFogEnd(float fEnd) { m_fFogEnd = fEnd; }
    // Kept within 0 to 1.
    void SetClampedFactor(float fFactor);
    void SetReflectionTexture(NiTexture* pkTexture) { m_spReflection = pkTexture; }
    void SetNormalMap(NiTexture* pkTexture) { m_spNormalMap = pkTexture; }
    void SetThirdVector(const NiVec3& kVector) { m_kThirdVector = kVector; }
    void SetEyeHeightOffset(float fOffset) { m_fEyeHeightOffset = fOffset; }
    void SetEyeOffset(const NiVec3& kOffset) { m_kEyeOffset = kOffset; }

    float GetDisplayScale() const { return m_fDisplayScale; }
    float GetScrollOffset() const { return m_fScrollOffset; }
    float GetAccumulatedTime() const { return m_fAccumulatedTime; }
    bool DrawsWithPrograms() const { return m_bDrawsWithPrograms; }

private:
    void WriteVertexConstant(uint32_t uiRegister, float fX, float fY, float fZ, float fW);

    bool m_bEnabled = true;
    bool m_bConstantAlphaMode = false;
    bool m_bDrawsWithPrograms = false;
    ObjectRef<NiD3DVertexShader> m_spVertexProgram;
    ObjectRef<NiD3DPixelShader> m_spFresnelProgram;
    ObjectRef<NiD3DPixelShader> m_spConstantProgram;
    ObjectRef<NiTexture> m_spReflection;
    ObjectRef<NiTexture> m_spNormalMap;
    float m_fTime = 0.0f;
    float m_fPreviousTime = 0.0f;
    float m_fAccumulatedTime = 0.0f;
    float m_fHeight = 0.0f;
    float m_fScrollSpeed = 4.0f;
    float m_fScrollOffset = 0.0f;
    float m_fDisplayScale = 0.6f;
    float m_fOffsetScale = 0.1f;
    float m_fClampedFactor = 0.5f;
    float m_fConstantAlpha = 0.5f;
    WaterWaves m_kWaves;
    NiVec3 m_kFirstVector{0.0f, 0.0f, 0.0f};
    NiVec3 m_kSecondVector{0.5f, 0.5f, 0.5f};
    float m_fFogStart = 0.0f;
    float m_fFogEnd = 10.0f;
    NiVec3 m_kThirdVector{0.0f, 0.0f, 0.0f};
    float m_fEyeHeightOffset = 0.0f;
    NiVec3 m_kEyeOffset{0.0f, 0.0f, 0.0f};
    ObjectRef<NiD3DRenderPass> m_spPass;
    ObjectRef<NiD3DStageState> m_aspStages[STAGE_COUNT];
};
