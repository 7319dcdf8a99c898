/*
 * Gathers the device state of one draw and sends it out. SetStage and SetRenderState fill a pass;
 * SetupRenderingPass sends the render-state group and then the texture stages, SetupShaderPrograms
 * sends programs with their constants or a fixed-function vertex format, and
 * PostProcessRenderingPass restores the group. Stamps drawn from one counter tell whether a stage
 * set-up can be skipped as unchanged.
 */
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"

#include <algorithm>

#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/pass/ni_d3d_pass_pools.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

namespace {

// The buffer data whose vertex format a fixed-function pass uses.
const NiDX9GeometryBufferData* FormatSource(const NiD3DShaderArgs& kArgs)
{
    // The caller's buffer data comes first, then the partition's, then the geometry's; with none
    // of them the vertex format stays as it is.
    if (kArgs.m_pkBufferData)
        return kArgs.m_pkBufferData;
    if (kArgs.m_pkPartition && kArgs.m_pkPartition->m_pvRendererData)
        return static_cast<const NiDX9GeometryBufferData*>(kArgs.m_pkPartition->m_pvRendererData);
    NiGeometryData* pkData = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetModelData() : nullptr;
    return pkData ? static_cast<const NiDX9GeometryBufferData*>(pkData->GetRendererData()) : nullptr;
}

}  // namespace

void NiD3DRenderPass::CreatePools() { NiD3DPassPools::Open(); }

void NiD3DRenderPass::DestroyPools() { NiD3DPassPools::Close(); }

NiD3DRenderPass* NiD3DRenderPass::Create()
{
    // The pass comes with a reference count of zero, so the caller has to hold it in an ObjectRef.
    // MarkPooled is needed because a delete would hit memory the pool owns.
    NiD3DRenderPass* pkPass = NiD3DPassPools::TakePass();
    pkPass->MarkPooled();
    return pkPass;
}

NiD3DRenderPass::~NiD3DRenderPass()
{
    if (m_pkRenderStateGroup)
        m_pkRenderStateGroup->Release();
}

void NiD3DRenderPass::ReturnToPool()
{
    // Reset has to come first: GivePass may free closed pools and this record with them, so
    // nothing may touch the pass afterwards.
    Reset();
    NiD3DPassPools::GivePass(this);
}

void NiD3DRenderPass::Reset()
{
    m_spPixelShader = nullptr;
    m_spVertexShader = nullptr;
    m_spPixelConstantMap = nullptr;
    m_spVertexConstantMap = nullptr;
    if (m_pkRenderStateGroup) {
        m_pkRenderStateGroup->Release();
        m_pkRenderStateGroup = nullptr;
    }
    for (ObjectRef<NiD3DStageState>& spStage : m_aspStages)
        spStage = nullptr;
    m_uiCurrentStage = m_uiStageCount = m_uiTextureCount = 0;
    m_bSoftwareVP = false;
    // A new stamp keeps the manager from taking a reused pass at the same address for the one it
    // remembers.
    m_uiStamp = NiD3DStageState::NextStamp();
}

void NiD3DRenderPass::SetDeviceLimits(uint32_t uiStages, uint32_t uiTextures, uint32_t uiSamplers)
{
    ms_uiStageLimit = std::min(uiStages, MAX_STAGES);
    ms_uiTextureLimit = std::min(uiTextures, MAX_STAGES);
    ms_uiSamplerCount = std::min(uiSamplers, MAX_STAGES);
    ms_uiLimitsStamp = NiD3DStageState::NextStamp();
}

bool NiD3DRenderPass::HasRoomFor(uint32_t uiStages, uint32_t uiTextures) const
{
    // The third test bounds the stage numbers the textures would reach: at current stage 7 with a
    // texture limit of 8, two textures fail (9 > 8), however few are counted so far.
    return m_uiCurrentStage + uiStages <= ms_uiStageLimit && m_uiTextureCount + uiTextures <= ms_uiTextureLimit &&
           m_uiCurrentStage + uiTextures <= ms_uiTextureLimit;
}

uint32_t NiD3DRenderPass::SetStage(uint32_t uiIndex, NiD3DStageState* pkStage)
{
    if (uiIndex >= ms_uiSamplerCount)
        return 1;
    ObjectRef<NiD3DStageState>& spSlot = m_aspStages[uiIndex];
    if (spSlot) {
        --m_uiStageCount;
        if (spSlot->GetTexture())
            --m_uiTextureCount;
    }
    spSlot = pkStage;
    // Emptying a slot changes no stage's stamp, so the pass's own has to show it.
    m_uiStamp = NiD3DStageState::NextStamp();
    if (pkStage) {
        pkStage->SetStage(uiIndex);
        if (m_uiCurrentStage == uiIndex)
            m_uiCurrentStage = uiIndex + 1;
        ++m_uiStageCount;
        if (pkStage->GetTexture())
            ++m_uiTextureCount;
    } else if (m_uiCurrentStage > 0 && uiIndex == m_uiCurrentStage - 1) {
        --m_uiCurrentStage;
    }
    return 0;
}

void NiD3DRenderPass::SetRenderState(uint32_t uiState, uint32_t uiValue, bool bSave)
{
    if (!m_pkRenderStateGroup)
        m_pkRenderStateGroup = NiD3DStateBlock::Create();
    m_pkRenderStateGroup->SetRenderState(uiState, uiValue, bSave);
}

uint64_t NiD3DRenderPass::RepeatableStamp() const
{
    if (m_pkRenderStateGroup)
        return 0;
    // The latest stamp stands for the whole set: a pass at 40, limits at 3 and stages at 12 and 55
    // give 55, and a later change gives more.
    uint64_t uiStamp = std::max(m_uiStamp, ms_uiLimitsStamp);
    for (uint32_t uiStage = 0; uiStage < MAX_STAGES && m_aspStages[uiStage]; ++uiStage) {
        const NiD3DStageState& kStage = *m_aspStages[uiStage];
        if (kStage.GetTexture() || kStage.GetSaveTexCoordIndex())
            return 0;
        uiStamp = std::max(uiStamp, kStage.GetStamp());
    }
    return uiStamp;
}

bool NiD3DRenderPass::SetupRenderingPass(const NiD3DShaderArgs&)
{
    NiDX9RenderState* pkRenderState = NiD3DShaderBinding::GetRenderState();
    const uint64_t uiStamp = pkRenderState ? RepeatableStamp() : 0;
    // The skipped path returns what a full run would: with a manager present Apply returns true,
    // so only the presence of stage 0 matters.
    if (uiStamp && pkRenderState->StagesLeftBy(this, uiStamp))
        return m_aspStages[0] != nullptr;
    if (m_pkRenderStateGroup)
        m_pkRenderStateGroup->Apply();
    bool bResult = false;
    uint32_t uiStage = 0;
    for (; uiStage < MAX_STAGES && m_aspStages[uiStage]; ++uiStage)
        bResult = m_aspStages[uiStage]->Apply(uiStage);
    if (pkRenderState && uiStage < ms_uiSamplerCount)
        pkRenderState->DisableStagesFrom(uiStage, ms_uiStageLimit, ms_uiSamplerCount);
    // The stamp read at the start still holds, as Apply changes nothing in a stage without a
    // texture. It is nonzero only when there is a manager.
    if (uiStamp)
        pkRenderState->SetStagesLeftBy(this, uiStamp);
    return bResult;
}

uint32_t NiD3DRenderPass::SetupShaderPrograms(const NiD3DShaderArgs& kArgs, uint32_t uiPass)
{
    NiDX9RenderState* pkRenderState = NiD3DShaderBinding::GetRenderState();
    if (!pkRenderState)
        return 0;
    if (m_spPixelShader) {
        pkRenderState->SetPixelShader(m_spPixelShader->GetPixelShader(), false);
        if (m_spPixelConstantMap)
            m_spPixelConstantMap->SetShaderConstants(m_spPixelShader, kArgs, uiPass);
    } else {
        pkRenderState->SetPixelShader(nullptr, false);
    }
    if (m_spVertexShader) {
        pkRenderState->SetSoftwareVertexProcessing(m_spVertexShader->GetSoftwareVP());
        pkRenderState->SetVertexShader(m_spVertexShader->GetVertexShader(), false);
        if (m_spVertexConstantMap)
            m_spVertexConstantMap->SetShaderConstants(m_spVertexShader, kArgs, uiPass);
        // A vertex program puts out its own texture coordinates, so each stage reads the set of
        // its own number, with no fixed-function transform.
        for (uint32_t i = 0; i < ms_uiStageLimit; ++i) {
            pkRenderState->SetTextureStageState(i, D3DTSS_TEXCOORDINDEX, i, false);
            pkRenderState->SetTextureStageState(i, D3DTSS_TEXTURETRANSFORMFLAGS, 0, false);
        }
        return 0;
    }
    pkRenderState->SetSoftwareVertexProcessing(m_bSoftwareVP);
    pkRenderState->SetVertexShader(nullptr, false);
    if (const NiDX9GeometryBufferData* pkFormat = FormatSource(kArgs)) {
        if (pkFormat->m_uiFVF)
            pkRenderState->SetFVF(pkFormat->m_uiFVF, false);
        else
            pkRenderState->SetDeclaration(pkFormat->m_spDeclaration.Get(), false);
    }
    return 0;
}

uint32_t NiD3DRenderPass::PostProcessRenderingPass(uint32_t)
{
    // This pairs with the Apply in SetupRenderingPass, which is not skipped for a pass with a
    // group.
    if (m_pkRenderStateGroup)
        m_pkRenderStateGroup->Restore();
    return 0;
}
