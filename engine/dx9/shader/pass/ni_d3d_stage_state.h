#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/pass/ni_d3d_pooled_count.h"
#include "engine/render/texture/ni_texture.h"
#include "platform/d3d9/d3d9.h"

// One texture stage of a pass: its texture, texture-stage and sampler states,
// texture-coordinate choice and optional texture matrix. Counted (through
// ObjectRef) and pooled: Create takes a record, the last release resets it
// and gives it back.
class NiD3DStageState : public NiD3DPooledCount<NiD3DStageState> {
public:
    enum : uint32_t {
        STAGE_STATE_COUNT = 33,
        SAMPLER_SLOT_COUNT = 14,
        TCI_CAMERASPACENORMAL = 0x10000,
        TCI_CAMERASPACEPOSITION = 0x20000,
        TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
    };
    enum ClampMode : uint32_t { CLAMP_S_CLAMP_T, CLAMP_S_WRAP_T, WRAP_S_CLAMP_T, WRAP_S_WRAP_T };
    enum FilterMode : uint32_t {
        FILTER_NEAREST,
        FILTER_BILERP,
        FILTER_TRILERP,
        FILTER_NEAREST_MIPNEAREST,
        FILTER_NEAREST_MIPLERP,
        FILTER_BILERP_MIPNEAREST,
    };

    static NiD3DStageState* Create();

    NiD3DStageState();
    ~NiD3DStageState();
    NiD3DStageState(const NiD3DStageState&) = delete;
    NiD3DStageState& operator=(const NiD3DStageState&) = delete;

    // A fresh stamp: later than every stamp handed out before, by any pass or
    // stage (see GetStamp).
    static uint64_t NextStamp();
    // Changes with every change to the stage, to a stamp later than any
    // before, so that the latest stamp of a set of stages changes whenever
    // one of them does.
    uint64_t GetStamp() const { return m_uiStamp; }

    uint32_t GetStage() const { return m_uiStage; }
    void SetStage(uint32_t uiStage)
    {
        m_uiStage = uiStage;
        m_uiStamp = NextStamp();
    }
    NiTexture* GetTexture() const { return m_spTexture; }
    void SetTexture(NiTexture* pkTexture)
    {
        m_spTexture = pkTexture;
        m_uiStamp = NextStamp();
    }
    uint32_t GetTexCoordIndex() const { return m_uiTexCoordIndex; }
    bool GetSaveTexCoordIndex() const { return m_bSaveTexCoordIndex; }
    void SetTexCoordIndex(uint32_t uiIndex, bool bSave = false)
    {
        m_uiTexCoordIndex = uiIndex;
        m_bSaveTexCoordIndex = bSave;
        m_uiStamp = NextStamp();
    }
    bool GetUseTextureTransform() const { return m_bUseTextureTransform; }
    const D3DMATRIX& GetTextureTransform() const { return m_kTextureTransform; }
    void SetTextureTransform(const D3DMATRIX& kMatrix)
    {
        m_kTextureTransform = kMatrix;
        m_bUseTextureTransform = true;
        m_uiStamp = NextStamp();
    }
    void ClearTextureTransform()
    {
        m_bUseTextureTransform = false;
        m_uiStamp = NextStamp();
    }

    // Ignored for a state of 33 or above.
    void SetStageState(uint32_t uiState, uint32_t uiValue, bool bSave = false);
    // Slot = the Direct3D sampler state minus one; ignored from 14 on.
    void SetSamplerState(uint32_t uiSlot, uint32_t uiValue, bool bSave = false);
    // False when the slot is unset; bSaved tells the set it is in.
    bool GetStageState(uint32_t uiState, uint32_t& uiValue, bool& bSaved) const;
    bool GetSamplerState(uint32_t uiSlot, uint32_t& uiValue, bool& bSaved) const;
    void SetClampMode(uint32_t uiClampMode);
    void SetFilterMode(uint32_t uiFilterMode);

    // Sends the stage to the device at the given index through the
    // render-state manager (see the pass's set-up).
    bool Apply(uint32_t uiStage);

    // The states of a stage; pooled separately.
    struct StateArrays {
        enum : uint8_t { UNSET, UNSAVED, SAVED };
        uint32_t m_auiStage[STAGE_STATE_COUNT] = {};
        uint8_t m_aucStageSet[STAGE_STATE_COUNT] = {};
        uint32_t m_auiSampler[SAMPLER_SLOT_COUNT] = {};
        uint8_t m_aucSamplerSet[SAMPLER_SLOT_COUNT] = {};
        // One bit per set entry, so that applying visits only those.
        uint64_t m_uiStageMask = 0;
        uint32_t m_uiSamplerMask = 0;
    };

private:
    friend class NiD3DPooledCount<NiD3DStageState>;

    void Reset();
    void ReturnToPool();

    uint32_t m_uiStage = 0;
    ObjectRef<NiTexture> m_spTexture;
    uint32_t m_uiTexCoordIndex = 0;
    bool m_bSaveTexCoordIndex = false;
    bool m_bUseTextureTransform = false;
    D3DMATRIX m_kTextureTransform{};
    StateArrays* m_pkStates = nullptr;
    uint64_t m_uiStamp = NextStamp();
};
