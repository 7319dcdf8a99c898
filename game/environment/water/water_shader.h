#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_texture.h"

class NiD3DPixelShader;
class NiD3DVertexShader;

// An interactive ripple simulation on the graphics card. The state (red
// force, green velocity, blue height, alpha a height copy; 0.5 at rest)
// lives in render-target textures; every draw of its full-screen quad runs
// a fixed row of passes: smoothing, one pass per pending droplet, force,
// integration with damping, an optional mask and the output map (normal
// map, dot3 x 2 or du/dv environment-bump map) the water surfaces sample.
class WaterShader : public NiD3DShader {
public:
    static const NiClassInfo ms_kClassInfo;
    const NiClassInfo* GetClassInfo() const override;

    enum OutputMode : int32_t { OUTPUT_NONE, OUTPUT_NORMAL_MAP, OUTPUT_DOT3X2_EMBM, OUTPUT_EMBM };
    enum StateTexture : uint32_t { STATE_TEXTURES = 4 };
    static constexpr uint32_t MAX_DROPLETS = 5;
    static constexpr uint32_t MAX_PASSES = 10;
    static constexpr uint32_t STAGES = 4;
    static constexpr uint32_t OFFSET_SETS = 5;

    struct Droplet {
        float x = 0.0f;
        float y = 0.0f;
        float scale = 0.0f;
        ObjectRef<NiTexture> texture;
    };

    WaterShader();
    ~WaterShader() override;

    bool SetupGeometry(NiGeometry* pkGeometry) override;
    bool Initialize(NiDX9Renderer* pkRenderer) override;
    int PreparePipeline(const NiD3DShaderArgs& kArgs) override;
    int UpdatePipeline(const NiD3DShaderArgs& kArgs) override;
    int SetupPass(const NiD3DShaderArgs& kArgs) override;
    int SetupTransforms(const NiD3DShaderArgs& kArgs) override;
    int SetupShaderPrograms(const NiD3DShaderArgs& kArgs) override;
    int FinishPipeline(const NiD3DShaderArgs& kArgs) override;

    // The simulation size in cells, set before Initialize.
    void SetSize(uint32_t uiWidth, uint32_t uiHeight)
    {
        m_uiWidth = uiWidth;
        m_uiHeight = uiHeight;
    }
    void SetMaskTexture(NiTexture* pkTexture) { m_spMaskTexture = pkTexture; }
    // Other code draws into the simulation between these two.
    int32_t BeginExternalDraw();
    int32_t EndExternalDraw();
    // Kept within 0 to 50 texels.
    void SetNeighbourSpread(float fSpread);
    void SetDamping(float fDamping) { m_fDamping = fDamping; }
    // Kept within -3 to 3.
    void SetDriftU(float fDrift);
    void SetDriftV(float fDrift);
    void SetOutputMode(int32_t iMode) { m_iOutputMode = iMode; }
    void SetWrap(bool bWrap) { m_bWrap = bWrap; }
    bool IsSingleStep() const { return m_bSingleStep; }
    void SetSingleStep(bool bSingleStep) { m_bSingleStep = bSingleStep; }
    bool IsRunning() const { return m_bRunning; }
    void SetRunning(bool bRunning) { m_bRunning = bRunning; }
    bool GetMaskPass() const { return m_bMaskPass; }
    void SetMaskPass(bool bMaskPass) { m_bMaskPass = bMaskPass; }
    // Added to the smoothing samples from the next frame.
    void SetShift(float fU, float fV);
    void RequestReset() { m_bResetRequest = true; }
    // Ignored while five droplets are pending.
    void AddDroplet(float fX, float fY, float fScale, NiTexture* pkTexture);

    // The output map, or null before Initialize.
    NiTexture* GetOutputTexture() const;
    // The state texture the next frame reads.
    NiTexture* GetCurrentTexture() const { return m_spCurrentTexture; }
    NiRenderedTexture* GetStateTexture(uint32_t uiIndex) const { return m_aspState[uiIndex]; }
    uint32_t GetPendingDroplets() const { return static_cast<uint32_t>(m_kDroplets.size()); }
    const Droplet& GetDroplet(uint32_t uiIndex) const { return m_kDroplets[uiIndex]; }
    const float* GetOffsetSet(uint32_t uiSet) const { return m_aafOffsets[uiSet][0]; }
    float GetNeighbourSpread() const { return m_fNeighbourSpread; }
    int32_t GetOutputMode() const { return m_iOutputMode; }
    // The matrix that places droplet p's square (transposed, for c2-c5).
    static void DropletMatrix(float fX, float fY, float fScale, float afOut[16]);

private:
    enum class PassRole { Smoothing, Droplet, Force, Integration, Mask, Output };
    PassRole RoleOf(uint32_t uiPass) const;
    void ComputeOffsets();
    void BuildPass(uint32_t uiPass, NiTexture* pkTexture, NiD3DPixelShader* pkProgram, uint32_t uiTextures);
    bool SetTarget(NiRenderedTexture* pkTexture);
    void WriteVertexConstants(uint32_t uiRegister, const float* pfValues, uint32_t uiCount);
    void WritePixelConstant(uint32_t uiRegister, float fX, float fY, float fZ, float fW);
    bool CreateStateTextures();
    void ClearToRest(NiRenderedTexture* pkTexture);

    bool m_bRunning = true;
    bool m_bSingleStep = false;
    bool m_bResetRequest = true;
    bool m_bWrap = true;
    bool m_bMaskPass = false;
    bool m_bSimulating = false;
    float m_fNeighbourSpread = 0.11f;
    float m_fRestoringFactor = 0.17f;
    float m_fHeightStep = 0.5f;
    float m_fVelocityStep = 0.5f;
    float m_fOutputScale = 0.23f;
    float m_fDamping = 0.98f;
    float m_fShiftU = 0.0f;
    float m_fShiftV = 0.0f;
    float m_fDriftU = 0.0f;
    float m_fDriftV = 0.0f;
    float m_aafOffsets[OFFSET_SETS][4][4] = {};
    int32_t m_iOutputMode = OUTPUT_NORMAL_MAP;
    ObjectRef<NiD3DVertexShader> m_spVertexProgram;
    std::array<ObjectRef<NiD3DPixelShader>, 6> m_aspPrograms;
    ObjectRef<NiTexture> m_spMaskTexture;
    std::array<ObjectRef<NiRenderedTexture>, STATE_TEXTURES> m_aspState;
    float m_fTexelU = 0.0f;
    float m_fTexelV = 0.0f;
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    float m_afQuadMatrix[16] = {};
    IDirect3DSurface9* m_pkSavedTarget = nullptr;
    int32_t m_iState = 0;
    ObjectRef<NiTexture> m_spCurrentTexture;
    uint32_t m_uiCurrent = 0;
    uint32_t m_uiPrevious = 2;
    uint32_t m_uiOutput = 3;
    uint32_t m_uiForce = 1;
    std::vector<Droplet> m_kDroplets;
    uint32_t m_uiFramePasses = 0;
    std::array<ObjectRef<NiD3DRenderPass>, MAX_PASSES> m_aspPasses;
};
