#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/constant/ni_d3d_shader_constant_map.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "engine/dx9/shader/pass/ni_d3d_pooled_count.h"
#include "engine/dx9/shader/pass/ni_d3d_stage_state.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

// One draw of a shader: its texture stages, a render-state group set before
// it and put back after it, and optionally a pixel and a vertex program with
// their constant maps. Counted (through ObjectRef) and pooled.
class NiD3DRenderPass : public NiD3DPooledCount<NiD3DRenderPass> {
public:
    // Stage slots: enough for every sampler a pixel program can use.
    static constexpr uint32_t MAX_STAGES = 16;

    static NiD3DRenderPass* Create();

    NiD3DRenderPass() = default;
    virtual ~NiD3DRenderPass();
    NiD3DRenderPass(const NiD3DRenderPass&) = delete;
    NiD3DRenderPass& operator=(const NiD3DRenderPass&) = delete;

    // The device limits every pass works with: the stage limit, the texture
    // limit and the sampler count (16 from pixel shader 2.0, else the stage limit).
    static void SetDeviceLimits(uint32_t uiStages, uint32_t uiTextures, uint32_t uiSamplers);
    static uint32_t GetStageLimit() { return ms_uiStageLimit; }
    static uint32_t GetTextureLimit() { return ms_uiTextureLimit; }
    static uint32_t GetSamplerCount() { return ms_uiSamplerCount; }

    bool HasRoomFor(uint32_t uiStages, uint32_t uiTextures) const;
    // 1 (nothing changed) for an index at or past the sampler count.
    uint32_t SetStage(uint32_t uiIndex, NiD3DStageState* pkStage);
    NiD3DStageState* GetStage(uint32_t uiIndex) const
    {
        return uiIndex < MAX_STAGES ? m_aspStages[uiIndex].Get() : nullptr;
    }
    uint32_t GetCurrentStage() const { return m_uiCurrentStage; }
    uint32_t GetStageCount() const { return m_uiStageCount; }
    uint32_t GetTextureCount() const { return m_uiTextureCount; }

    // Sets a state in the pass's render-state group, made on first use.
    void SetRenderState(uint32_t uiState, uint32_t uiValue, bool bSave);
    NiD3DStateBlock* GetRenderStateGroup() const { return m_pkRenderStateGroup; }

    NiD3DPixelShader* GetPixelShader() const { return m_spPixelShader; }
    void SetPixelShader(NiD3DPixelShader* pkShader) { m_spPixelShader = pkShader; }
    NiD3DVertexShader* GetVertexShader() const { return m_spVertexShader; }
    void SetVertexShader(NiD3DVertexShader* pkShader) { m_spVertexShader = pkShader; }
    NiD3DShaderConstantMap* GetPixelConstantMap() const { return m_spPixelConstantMap; }
    void SetPixelConstantMap(NiD3DShaderConstantMap* pkMap) { m_spPixelConstantMap = pkMap; }
    NiD3DShaderConstantMap* GetVertexConstantMap() const { return m_spVertexConstantMap; }
    void SetVertexConstantMap(NiD3DShaderConstantMap* pkMap) { m_spVertexConstantMap = pkMap; }
    bool GetSoftwareVP() const { return m_bSoftwareVP; }
    void SetSoftwareVP(bool bSoftware) { m_bSoftwareVP = bSoftware; }

    // Programs and their constants, or the fixed-function vertex format.
    virtual uint32_t SetupShaderPrograms(const NiD3DShaderArgs& kArgs, uint32_t uiPass);
    // The group, the stages from 0 to the first empty one, then the rest of
    // the stages disabled; false when no stage was applied. Skipped when it
    // would change nothing: the stage states are still as this pass's last
    // set-up left them and neither the pass nor its stages changed since
    // (passes with a group, textures or a saved coordinate index are always
    // set up, as their set-up is not the same twice).
    virtual bool SetupRenderingPass(const NiD3DShaderArgs& kArgs);
    // Puts back the group's saved states.
    virtual uint32_t PostProcessRenderingPass(uint32_t uiPass);

    static void CreatePools();
    static void DestroyPools();

private:
    friend class NiD3DPooledCount<NiD3DRenderPass>;

    void Reset();
    void ReturnToPool();
    // The latest stamp of the pass and its applied stages, or 0 when a second
    // set-up may differ from the first.
    uint64_t RepeatableStamp() const;

    uint32_t m_uiCurrentStage = 0;
    uint32_t m_uiStageCount = 0;
    uint32_t m_uiTextureCount = 0;
    ObjectRef<NiD3DStageState> m_aspStages[MAX_STAGES];
    NiD3DStateBlock* m_pkRenderStateGroup = nullptr;
    ObjectRef<NiD3DShaderConstantMap> m_spPixelConstantMap;
    ObjectRef<NiD3DPixelShader> m_spPixelShader;
    ObjectRef<NiD3DShaderConstantMap> m_spVertexConstantMap;
    ObjectRef<NiD3DVertexShader> m_spVertexShader;
    bool m_bSoftwareVP = false;
    uint64_t m_uiStamp = NiD3DStageState::NextStamp();

    static inline uint32_t ms_uiStageLimit = 8;
    static inline uint32_t ms_uiTextureLimit = 8;
    static inline uint32_t ms_uiSamplerCount = 16;
    static inline uint64_t ms_uiLimitsStamp = 0;
};
