#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object/ni_counted_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiAlphaProperty;
class NiDitherProperty;
class NiDX9Renderer;
class NiFogProperty;
class NiMaterialProperty;
class NiProperty;
class NiPropertySet;
class NiShadeProperty;
class NiSpecularProperty;
class NiStencilProperty;
class NiWireframeProperty;
class NiXform;
class NiZBufferProperty;

// The renderer's shadow of the device's fixed pipeline state. Every setter
// compares with the cached current value and calls the device only on a
// change; a save flag keeps the previous value so a pass can put it back.
// Render properties are translated into device states through fixed tables.
// A property set's update skips a property kind whose last application read
// the same values, unless its states changed since by other hands or a
// setting it reads (the w-buffer, the side swap, the fog range) changed.
// Final, so that the shaders' calls of the hot setters below are direct and
// inline.
class NiDX9RenderState final : public NiCountedObject {
public:
    enum : uint32_t {
        RENDER_STATE_COUNT = 256,
        STAGE_COUNT = 16,
        STAGE_STATE_COUNT = 33,
        SAMPLER_STATE_COUNT = 17,
    };
    // Option bits.
    enum : uint32_t {
        OPTION_TABLE_FOG = 0x01,
        OPTION_FIRST = 0x02,
        OPTION_STENCIL = 0x04,
        OPTION_SECOND = 0x08,
        OPTION_WBUFFER = 0x10,
        OPTION_INDEPENDENT_UV = 0x20,
    };
    // Engine sampler indices; the device's sampler state is index + 1.
    enum SamplerIndex : uint32_t {
        SAMP_ADDRESSU,
        SAMP_ADDRESSV,
        SAMP_ADDRESSW,
        SAMP_BORDERCOLOR,
        SAMP_MAGFILTER,
        SAMP_MINFILTER,
        SAMP_MIPFILTER,
        SAMP_MIPMAPLODBIAS,
        SAMP_MAXMIPLEVEL,
        SAMP_MAXANISOTROPY,
        SAMP_SRGBTEXTURE,
        SAMP_ELEMENTINDEX,
        SAMP_DMAPOFFSET,
    };

    // pkRenderer may be null (tests); bFirstOption and bSecondOption set the
    // option bits 0x02 and 0x08 (the second and bStencil also turn depth
    // testing on by default).
    NiDX9RenderState(NiDX9Renderer* pkRenderer, IDirect3DDevice9* pkDevice, const D3DCAPS9& kCaps,
                     bool bFirstOption, bool bSecondOption, bool b16BitDepth, bool bStencil,
                     bool bSoftwareVertexProcessing = false, bool bMixedVertexProcessing = false);
    ~NiDX9RenderState() override;

    uint32_t GetOptions() const { return m_uiOptions; }

    // Properties.
    virtual void UpdateRenderState(const NiPropertySet* pkState);
    virtual void ApplyAlpha(const NiAlphaProperty* pkProperty);
    virtual void ApplyDither(const NiDitherProperty* pkProperty);
    virtual void ApplyFog(const NiFogProperty* pkProperty);
    virtual void ApplyMaterial(NiMaterialProperty* pkProperty);
    virtual void ApplyShading(const NiShadeProperty* pkProperty);
    virtual void ApplySpecular(const NiSpecularProperty* pkProperty);
    virtual void ApplyStencil(const NiStencilProperty* pkProperty);
    virtual void ApplyWireframe(const NiWireframeProperty* pkProperty);
    virtual void ApplyZBuffer(const NiZBufferProperty* pkProperty);
    virtual void DisableAlpha();
    virtual void SetVertexBlend(uint32_t uiBoneCount);
    virtual void ApplyModelScale(const NiXform& kTransform);
    virtual float GetDepthBias() const;
    virtual void SetDepthBias(float fBias);
    virtual bool SetUseWBuffer(bool bOn);
    bool GetUseWBuffer() const { return m_bWBuffer; }
    virtual float GetMaxFogValue() const { return m_fMaxFogValue; }
    virtual void SetMaxFogValue(float fValue);
    virtual void SetCameraNearAndFar(float fNear, float fFar);
    virtual bool GetLeftRightSwap() const { return m_bLeftRightSwap; }
    virtual void SetLeftRightSwap(bool bOn);
    virtual void PurgeMaterial(NiMaterialProperty* pkMaterial);
    // The property applications UpdateRenderState found it did not need.
    uint32_t GetSkippedApplications() const { return m_uiSkippedApplications; }
    // Where the material last applied keeps its Direct3D form (null before
    // any), for the draw path to ask for ahead of a later draw.
    const void* GetCurrentMaterialPlace() const
    {
        return m_uiCurrentMaterial < m_kMaterials.size() ? &m_kMaterials[m_uiCurrentMaterial] : nullptr;
    }
    // The bytes a draw reads at that place: the whole record, its checks and
    // the material it hands to the device.
    static constexpr uint32_t MaterialPlaceBytes();

    // Render states.
    virtual void InitRenderStateDefaults();
    virtual void SaveRenderStates();
    virtual void RestoreRenderState(uint32_t uiState);
    virtual void RestoreAllRenderStates();
    virtual void SetRenderState(uint32_t uiState, uint32_t uiValue, bool bSave = false);
    virtual uint32_t GetRenderState(uint32_t uiState) const;

    // Shaders and vertex formats.
    virtual void InitShaderState();
    virtual void SaveShaderState();
    virtual void RestoreShaderState();
    virtual void SetPixelShader(IDirect3DPixelShader9* pkShader, bool bSave = false);
    virtual IDirect3DPixelShader9* GetPixelShader() const { return m_pkPixelShader; }
    virtual void RestorePixelShader();
    virtual void ClearPixelShader(IDirect3DPixelShader9* pkShader);
    virtual void SetVertexShader(IDirect3DVertexShader9* pkShader, bool bSave = false);
    virtual IDirect3DVertexShader9* GetVertexShader() const { return m_pkVertexShader; }
    virtual void RestoreVertexShader();
    virtual void ClearVertexShader(IDirect3DVertexShader9* pkShader);
    virtual void SetFVF(uint32_t uiFVF, bool bSave = false);
    virtual uint32_t GetFVF() const;
    virtual void RestoreFVF();
    virtual void ClearFVF(uint32_t uiFVF);
    virtual void SetDeclaration(IDirect3DVertexDeclaration9* pkDeclaration, bool bSave = false);
    virtual IDirect3DVertexDeclaration9* GetDeclaration() const;
    virtual void RestoreDeclaration();
    virtual void ClearDeclaration(IDirect3DVertexDeclaration9* pkDeclaration);

    // Texture stages and samplers.
    virtual void InitTextureStageStates();
    virtual void SaveTextureStageStates();
    virtual void RestoreTextureStageState(uint32_t uiStage, uint32_t uiState);
    virtual void RestoreAllTextureStageStates();
    virtual void SetTextureStageState(uint32_t uiStage, uint32_t uiState, uint32_t uiValue, bool bSave = false);
    virtual uint32_t GetTextureStageState(uint32_t uiStage, uint32_t uiState) const;
    virtual void SetSamplerState(uint32_t uiStage, uint32_t uiIndex, uint32_t uiValue, bool bSave = false);
    virtual uint32_t GetSamplerState(uint32_t uiStage, uint32_t uiIndex) const;
    virtual void RestoreSamplerState(uint32_t uiStage, uint32_t uiIndex);
    virtual void ClearTextureList();
    virtual void SetTexture(uint32_t uiStage, IDirect3DBaseTexture9* pkTexture);
    virtual IDirect3DBaseTexture9* GetTexture(uint32_t uiStage) const;
    // Unbinds the textures of the stages from uiStage up to uiSamplerCount and
    // disables colour, alpha and texture transforms of those below
    // uiStageLimit. A tail the cache already holds disabled is not walked
    // again: draws after the first of a run of one-stage passes touch none
    // of the stage cache.
    void DisableStagesFrom(uint32_t uiStage, uint32_t uiStageLimit, uint32_t uiSamplerCount);
    // Whether the stage, sampler and texture states are still as the set-up
    // of this pass, with its stages as stamped, left them: no change to any
    // of them since, by anyone.
    bool StagesLeftBy(const void* pvPass, uint64_t uiStamp) const
    {
        return m_kStagesLeftBy.m_pvPass == pvPass && m_kStagesLeftBy.m_uiStamp == uiStamp;
    }
    void SetStagesLeftBy(const void* pvPass, uint64_t uiStamp) { m_kStagesLeftBy = {pvPass, uiStamp}; }

    // Vertex processing and normals.
    virtual void SetSoftwareVertexProcessing(bool bOn);
    virtual bool GetSoftwareVertexProcessing() const { return m_bSoftwareVertexProcessing; }
    virtual void SetForceNormalizeNormals(bool bOn) { m_bForceNormalize = bOn; }
    virtual bool GetForceNormalizeNormals() const { return m_bForceNormalize; }
    virtual void SetNormalizeRequest(bool bOn) { m_bNormalizeRequest = bOn; }
    virtual bool GetNormalizeRequest() const { return m_bNormalizeRequest; }

    virtual void InitRenderStates();
    virtual void ReadRenderStateCaps();

    NiDX9ShaderConstantCache* GetShaderConstantCache() const { return m_spConstants; }
    void CommitShaderConstants() { m_spConstants->Commit(m_spDevice.Get()); }
    IDirect3DDevice9* GetDevice() const { return m_spDevice.Get(); }
    const D3DCAPS9& GetCaps() const { return m_kCaps; }
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    // The stage limit of the stage loops: the device's MaxTextureBlendStages, at most 16.
    uint32_t GetStageLimit() const;

    // Translation tables, also read by passes and shaders.
    uint32_t BlendValue(uint32_t uiEngineValue) const;
    uint32_t TestValue(uint32_t uiEngineValue) const;
    uint32_t CullValue(uint32_t uiDrawMode, bool bSwap) const;

    float GetCameraNear() const { return m_fCameraNear; }
    float GetCameraFar() const { return m_fCameraFar; }
    float GetFogScale() const { return m_fFogScale; }

    // Process-wide counts of device shader changes.
    static uint32_t GetPixelShaderChanges() { return ms_uiPixelShaderChanges; }
    static uint32_t GetVertexShaderChanges() { return ms_uiVertexShaderChanges; }

private:
    struct CachedValue {
        uint32_t m_uiCurrent = 0;
        uint32_t m_uiSaved = 0;
    };
    // A material's Direct3D form. The property keeps the record's place
    // (with this cache's number) as its renderer data, so that a draw finds
    // it without a look-up; the property pointer is compared, never followed.
    // The checks of a draw come first; aligned so that a record spans two
    // cache lines, never three.
    struct alignas(32) MaterialRecord {
        const NiMaterialProperty* m_pkProperty = nullptr;
        uint32_t m_uiRevision = 0;
        bool m_bBuilt = false;
        D3DMATERIAL9 m_kMaterial{};
    };
    static constexpr uint32_t NO_MATERIAL = 0xFFFFFFFFu;
    // Property kinds (their type ids) and the values an application of one
    // reads: applying equal values to states no one changed since changes
    // nothing.
    static constexpr uint32_t PROPERTY_KINDS = 12;
    using PropertyInputs = std::array<uint32_t, 8>;
    struct AppliedProperty {
        bool m_bValid = false;
        PropertyInputs m_kInputs{};
    };
    static PropertyInputs InputsOf(uint32_t uiType, const NiProperty& kProperty);
    void ApplyOfType(uint32_t uiType, const NiProperty* pkProperty);
    // Marks the kinds whose states must be applied again at the next update.
    void TouchKinds(uint32_t uiKinds) { m_uiTouchedKinds |= uiKinds; }
    // The record of the property, made when it has none here.
    uint32_t MaterialRecordOf(NiMaterialProperty* pkProperty);
    // The record the property's renderer data names here, or NO_MATERIAL.
    uint32_t FindMaterialRecord(const NiMaterialProperty* pkProperty) const;

    void SetDeviceSampler(uint32_t uiStage, uint32_t uiIndex, uint32_t uiValue);
    // A stage at or past the disabled tail that gets a texture, or colour,
    // alpha or a texture transform, moves the tail past it.
    static bool KeepsStageDisabled(uint32_t uiState, uint32_t uiValue)
    {
        return uiState == D3DTSS_COLOROP || uiState == D3DTSS_ALPHAOP ? uiValue == D3DTOP_DISABLE
                                                                         : uiState != D3DTSS_TEXTURETRANSFORMFLAGS || uiValue == 0;
    }

    // The stages DisableStagesFrom last left disabled, and the limits it was
    // given; every stage from m_uiDisabledFrom on is still as it left it.
    struct DisabledTail {
        uint32_t m_uiFrom = STAGE_COUNT;
        uint32_t m_uiStageLimit = 0;
        uint32_t m_uiSamplerCount = 0;
    };

    NiDX9Renderer* m_pkRenderer;
    NiD3DRef<IDirect3DDevice9> m_spDevice;
    D3DCAPS9 m_kCaps;
    uint32_t m_uiOptions = 0;
    bool m_b16BitDepth;
    bool m_bSoftwareFlag;
    bool m_bMixedFlag;

    uint32_t m_uiZEnableDefault = 0;
    ObjectRef<NiAlphaProperty> m_spDefaultAlpha;

    float m_fCameraNear = 0.1f;
    float m_fCameraFar = 100.0f;
    float m_fCameraRange = 99.9f;
    float m_fFogScale = 0.0f;
    float m_fMaxFogValue = 1.0f;
    float m_afLastFogColor[3] = {0.0f, 0.0f, 0.0f};

    std::vector<MaterialRecord> m_kMaterials;
    std::vector<uint32_t> m_kFreeMaterials;
    uint32_t m_uiMaterialCache;
    uint32_t m_uiCurrentMaterial = NO_MATERIAL;
    bool m_bMaterialChanged = true;

    bool m_bLeftRightSwap = false;
    bool m_bWBuffer = false;

    AppliedProperty m_akApplied[PROPERTY_KINDS];
    // A bit per property kind whose states or settings changed since its
    // last application.
    uint32_t m_uiTouchedKinds = ~0u;
    uint32_t m_uiSkippedApplications = 0;

    DisabledTail m_kDisabledTail;
    // The pass whose set-up last left the stage states as they are (none once
    // any of them changed since).
    struct StagesLeftByPass {
        const void* m_pvPass = nullptr;
        uint64_t m_uiStamp = 0;
    };
    void StagesChanged() { m_kStagesLeftBy = {}; }
    StagesLeftByPass m_kStagesLeftBy;
    CachedValue m_akRenderStates[RENDER_STATE_COUNT];
    CachedValue m_akStageStates[STAGE_COUNT][STAGE_STATE_COUNT];
    CachedValue m_akSamplerStates[STAGE_COUNT][SAMPLER_STATE_COUNT];
    IDirect3DBaseTexture9* m_apkTextures[STAGE_COUNT] = {};

    IDirect3DVertexShader9* m_pkVertexShader = nullptr;
    IDirect3DVertexShader9* m_pkSavedVertexShader = nullptr;
    IDirect3DPixelShader9* m_pkPixelShader = nullptr;
    IDirect3DPixelShader9* m_pkSavedPixelShader = nullptr;
    uint32_t m_uiFVF = 0;
    uint32_t m_uiSavedFVF = 0;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
    IDirect3DVertexDeclaration9* m_pkSavedDeclaration = nullptr;
    bool m_bDeclarationActive = false;

    ObjectRef<NiDX9ShaderConstantCache> m_spConstants;
    bool m_bForceNormalize = false;
    bool m_bNormalizeRequest = false;
    bool m_bSoftwareVertexProcessing = false;

    static uint32_t ms_uiPixelShaderChanges;
    static uint32_t ms_uiVertexShaderChanges;
    static uint32_t ms_uiMaterialCaches;
};

constexpr uint32_t NiDX9RenderState::MaterialPlaceBytes() { return uint32_t(sizeof(MaterialRecord)); }

inline void NiDX9RenderState::SetTextureStageState(uint32_t uiStage, uint32_t uiState, uint32_t uiValue, bool bSave)
{
    if (uiStage >= STAGE_COUNT || uiState >= STAGE_STATE_COUNT)
        return;
    CachedValue& kValue = m_akStageStates[uiStage][uiState];
    if (uiStage >= m_kDisabledTail.m_uiFrom && !KeepsStageDisabled(uiState, uiValue)) {
        m_kDisabledTail.m_uiFrom = uiStage + 1;
        StagesChanged();
    }
    if (kValue.m_uiCurrent != uiValue) {
        StagesChanged();
        if (m_spDevice)
            m_spDevice->SetTextureStageState(uiStage, static_cast<D3DTEXTURESTAGESTATETYPE>(uiState), uiValue);
    }
    if (bSave)
        kValue.m_uiSaved = kValue.m_uiCurrent;
    kValue.m_uiCurrent = uiValue;
}

inline void NiDX9RenderState::SetSamplerState(uint32_t uiStage, uint32_t uiIndex, uint32_t uiValue, bool bSave)
{
    if (uiStage >= STAGE_COUNT || uiIndex >= SAMPLER_STATE_COUNT)
        return;
    CachedValue& kValue = m_akSamplerStates[uiStage][uiIndex];
    if (kValue.m_uiCurrent != uiValue) {
        StagesChanged();
        SetDeviceSampler(uiStage, uiIndex, uiValue);
    }
    if (bSave)
        kValue.m_uiSaved = kValue.m_uiCurrent;
    kValue.m_uiCurrent = uiValue;
}

inline void NiDX9RenderState::SetTexture(uint32_t uiStage, IDirect3DBaseTexture9* pkTexture)
{
    if (uiStage >= STAGE_COUNT || m_apkTextures[uiStage] == pkTexture)
        return;
    if (pkTexture && uiStage >= m_kDisabledTail.m_uiFrom)
        m_kDisabledTail.m_uiFrom = uiStage + 1;
    StagesChanged();
    m_apkTextures[uiStage] = pkTexture;
    if (m_spDevice)
        m_spDevice->SetTexture(uiStage, pkTexture);
}
