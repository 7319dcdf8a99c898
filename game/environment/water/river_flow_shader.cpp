/*
 * Scrolls a chosen texture along v by handing the fixed-function pipeline a texture matrix.
 * SetTime supplies the clock, and each enabled UpdatePipeline call turns the time since the last
 * one into an offset and writes it to the stages that sample the texture.
 */
#include "game/environment/water/river_flow_shader.h"

#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/dx9/shader/pass/ni_d3d_stage_state.h"

bool RiverFlowShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized)
        return true;
    if (!pkRenderer)
        return false;
    return NiD3DDefaultShader::Initialize(pkRenderer);
}

void RiverFlowShader::SetFlowSpeed(float fSpeed)
{
    m_fFlowSpeed = fSpeed;
    m_fOffset = 0.0f;
}

void RiverFlowShader::AdvanceOffset()
{
    // At speed 200, half a second adds 0.5 * 200 * 0.001 = 0.1 to v.
    m_fOffset += (m_fTime - m_fLastTime) * m_fFlowSpeed * 0.001f;
    m_fLastTime = m_fTime;
    // Once: a very long frame leaves the offset at 1 or above for a while.
    if (m_fOffset >= 1.0f)
        m_fOffset -= 1.0f;
}

int RiverFlowShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DDefaultShader::UpdatePipeline(kArgs);
    if (!m_bEnabled)
        return iResult;
    AdvanceOffset();
    D3DMATRIX kScroll{};
    kScroll._11 = 1.0f;
    kScroll._22 = 1.0f;
    // Two-component coordinates enter the matrix as (u, v, 1), so the third row acts as the
    // translation and this element moves v.
    kScroll._32 = m_fOffset;
    kScroll._33 = 1.0f;
    kScroll._44 = 1.0f;
    for (uint32_t uiPass = 0; uiPass < GetPassCount(); ++uiPass) {
        NiD3DRenderPass* pkPass = GetPass(uiPass);
        for (uint32_t uiStage = 0; uiStage < pkPass->GetStageCount(); ++uiStage) {
            NiD3DStageState* pkStage = pkPass->GetStage(uiStage);
            if (!pkStage || !m_spTexture || pkStage->GetTexture() != m_spTexture.Get())
                continue;
            pkStage->SetTextureTransform(kScroll);
            pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        }
    }
    return iResult;
}
