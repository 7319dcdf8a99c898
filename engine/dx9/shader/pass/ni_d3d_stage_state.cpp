/*
 * Records the texture, stage states and sampler states of one texture stage and sends them to the
 * device on request. The state setters store a value, a set mark and a mask bit in arrays borrowed
 * from the pass pools, and give the stage a new stamp. Apply walks the masks and hands the values
 * to the render-state manager, followed by the coordinate index, the texture and its transform.
 */
#include "engine/dx9/shader/pass/ni_d3d_stage_state.h"

#include <bit>

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/pass/ni_d3d_pass_pools.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"

namespace {

constexpr uint32_t MIPFILTER_SLOT = D3DSAMP_MIPFILTER - 1;

}  // namespace

uint64_t NiD3DStageState::NextStamp()
{
    // The first stamp is 1, which leaves 0 free to mean "not repeatable" in the pass. Stages and
    // passes share the counter, so their stamps can be compared.
    static uint64_t s_uiLast = 0;
    return ++s_uiLast;
}

NiD3DStageState* NiD3DStageState::Create()
{
    NiD3DStageState* pkStage = NiD3DPassPools::TakeStage();
    pkStage->MarkPooled();
    return pkStage;
}

NiD3DStageState::NiD3DStageState() : m_pkStates(NiD3DPassPools::TakeArrays()) {}

// The arrays are cleared before they go back, since the constructor uses the ones it takes without
// clearing them.
NiD3DStageState::~NiD3DStageState()
{
    *m_pkStates = StateArrays{};
    NiD3DPassPools::GiveArrays(m_pkStates);
}

void NiD3DStageState::ReturnToPool()
{
    Reset();
    NiD3DPassPools::GiveStage(this);
}

void NiD3DStageState::Reset()
{
    m_spTexture = nullptr;
    *m_pkStates = StateArrays{};
    m_uiStage = 0;
    m_uiTexCoordIndex = 0;
    m_bSaveTexCoordIndex = false;
    // The matrix may keep its old values, as Apply reads it only while this flag is set.
    m_bUseTextureTransform = false;
    m_uiStamp = NextStamp();
}

void NiD3DStageState::SetStageState(uint32_t uiState, uint32_t uiValue, bool bSave)
{
    if (uiState >= STAGE_STATE_COUNT)
        return;
    m_pkStates->m_auiStage[uiState] = uiValue;
    m_pkStates->m_aucStageSet[uiState] = bSave ? StateArrays::SAVED : StateArrays::UNSAVED;
    // The mark serves the getters and the mask serves Apply, so both must change together. The
    // mask is 64 bits wide because state 32 needs bit 32.
    m_pkStates->m_uiStageMask |= uint64_t(1) << uiState;
    m_uiStamp = NextStamp();
}

void NiD3DStageState::SetSamplerState(uint32_t uiSlot, uint32_t uiValue, bool bSave)
{
    if (uiSlot >= SAMPLER_SLOT_COUNT)
        return;
    m_pkStates->m_auiSampler[uiSlot] = uiValue;
    m_pkStates->m_aucSamplerSet[uiSlot] = bSave ? StateArrays::SAVED : StateArrays::UNSAVED;
    m_pkStates->m_uiSamplerMask |= uint32_t(1) << uiSlot;
    m_uiStamp = NextStamp();
}

bool NiD3DStageState::GetStageState(uint32_t uiState, uint32_t& uiValue, bool& bSaved) const
{
    if (uiState >= STAGE_STATE_COUNT || m_pkStates->m_aucStageSet[uiState] == StateArrays::UNSET)
        return false;
    uiValue = m_pkStates->m_auiStage[uiState];
    bSaved = m_pkStates->m_aucStageSet[uiState] == StateArrays::SAVED;
    return true;
}

bool NiD3DStageState::GetSamplerState(uint32_t uiSlot, uint32_t& uiValue, bool& bSaved) const
{
    if (uiSlot >= SAMPLER_SLOT_COUNT || m_pkStates->m_aucSamplerSet[uiSlot] == StateArrays::UNSET)
        return false;
    uiValue = m_pkStates->m_auiSampler[uiSlot];
    bSaved = m_pkStates->m_aucSamplerSet[uiSlot] == StateArrays::SAVED;
    return true;
}

void NiD3DStageState::SetClampMode(uint32_t uiClampMode)
{
    uint32_t uiU = D3DTADDRESS_WRAP;
    uint32_t uiV = D3DTADDRESS_WRAP;
    NiDX9Renderer::GetAddressModes(uiClampMode, uiU, uiV);
    // Slots count from zero while Direct3D counts sampler states from one: ADDRESSU is 1 and goes
    // to slot 0.
    SetSamplerState(D3DSAMP_ADDRESSU - 1, uiU);
    SetSamplerState(D3DSAMP_ADDRESSV - 1, uiV);
}

void NiD3DStageState::SetFilterMode(uint32_t uiFilterMode)
{
    uint32_t uiMag = D3DTEXF_LINEAR;
    uint32_t uiMin = D3DTEXF_LINEAR;
    uint32_t uiMip = D3DTEXF_NONE;
    NiDX9Renderer::GetFilterModes(uiFilterMode, uiMag, uiMin, uiMip);
    SetSamplerState(D3DSAMP_MINFILTER - 1, uiMin);
    SetSamplerState(D3DSAMP_MAGFILTER - 1, uiMag);
    SetSamplerState(D3DSAMP_MIPFILTER - 1, uiMip);
}

bool NiD3DStageState::Apply(uint32_t uiStage)
{
    NiDX9RenderState* pkRenderState = NiD3DShaderBinding::GetRenderState();
    if (!pkRenderState)
        return false;
    // The save flags recorded with the values do not reach the manager.
    if (uiStage < pkRenderState->GetStageLimit()) {
        // Each round takes the lowest set bit and then clears it: a mask of binary 10010 visits
        // state 1, then state 4.
        for (uint64_t uiSet = m_pkStates->m_uiStageMask; uiSet; uiSet &= uiSet - 1) {
            const auto i = uint32_t(std::countr_zero(uiSet));
            pkRenderState->SetTextureStageState(uiStage, i, m_pkStates->m_auiStage[i], false);
        }
    }
    // Slot 13 has no sampler state of the device.
    constexpr uint32_t DEVICE_SAMPLERS = (uint32_t(1) << (SAMPLER_SLOT_COUNT - 1)) - 1;
    // The mask keeps bits 0 to 12 (0x1FFF). Sampler states are sent past the stage limit too,
    // since there can be more samplers than stages.
    for (uint32_t uiSet = m_pkStates->m_uiSamplerMask & DEVICE_SAMPLERS; uiSet; uiSet &= uiSet - 1) {
        const auto i = uint32_t(std::countr_zero(uiSet));
        pkRenderState->SetSamplerState(uiStage, i, m_pkStates->m_auiSampler[i], false);
    }
    // Sent after the loop, so this index wins over a TEXCOORDINDEX recorded through SetStageState.
    pkRenderState->SetTextureStageState(uiStage, D3DTSS_TEXCOORDINDEX, m_uiTexCoordIndex, m_bSaveTexCoordIndex);

    IDirect3DBaseTexture9* pkD3DTexture = nullptr;
    bool bMipmapped = false;
    if (m_spTexture) {
        NiDX9Renderer* pkRenderer = NiD3DShaderBinding::GetRenderer();
        NiDX9TextureManager* pkManager = pkRenderer ? pkRenderer->GetTextureManager() : nullptr;
        bool bCreated = false;
        if (pkManager)
            pkD3DTexture = pkManager->PrepareTextureForRendering(m_spTexture, bCreated, bMipmapped);
    }
    // A null texture is bound as well; otherwise the stage would keep the texture of an earlier
    // draw.
    pkRenderState->SetTexture(uiStage, pkD3DTexture);
    if (!pkD3DTexture)
        return true;
    if (!bMipmapped)
        SetSamplerState(MIPFILTER_SLOT, D3DTEXF_NONE);
    // Without a matrix the flags are cleared, even if the loop above set them. With one they must
    // come from the recorded stage states, as only the matrix is sent here: stage 2 uses
    // D3DTS_TEXTURE0 + 2.
    if (!m_bUseTextureTransform) {
        pkRenderState->SetTextureStageState(uiStage, D3DTSS_TEXTURETRANSFORMFLAGS, 0, false);
    } else if (IDirect3DDevice9* pkDevice = NiD3DShaderBinding::GetDevice()) {
        pkDevice->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + uiStage), &m_kTextureTransform);
    }
    return true;
}
