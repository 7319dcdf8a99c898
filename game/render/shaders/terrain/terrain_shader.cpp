/*
 * Plans render passes for a stack of terrain layers, then binds textures, matrices, programs,
 * blending and fog to them at each draw. PlanTerrainPasses builds the passes into m_kPrepared
 * while m_bPassesDirty is set; UpdatePipeline empties the shader's pass list and refills it from
 * them through one of two bind methods, chosen by the mode. BindProgramPasses works out a pass's
 * layer count from its stage count, so planning and binding must agree on the stage layout. A
 * failed plan turns m_bUsePrograms off, and while it is off the default shader's update does the
 * work.
 */
#include "game/render/shaders/terrain/terrain_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "game/render/shaders/terrain/terrain_program_set.h"

namespace {

using Pass = NiD3DRenderPass;

// The layers a pass can take at most.
constexpr uint32_t MAX_FIRST_PASS_LAYERS = 6;
// Three layers and their blend map fill the four textures of PS_1_1_TEXTURES.
constexpr uint32_t PS_1_1_FIRST_PASS_LAYERS = 3;
constexpr uint32_t PS_1_1_TEXTURES = 4;
// Stages holding blend maps: the first, and the fifth for layers four to six.
constexpr uint32_t BLEND_STAGE = 0;
constexpr uint32_t SECOND_BLEND_STAGE = 4;
constexpr uint32_t FIXED_FUNCTION_FACTOR = 0xFF000000;

// Sampler slots are the Direct3D sampler state minus one.
constexpr uint32_t Slot(D3DSAMPLERSTATETYPE eState) { return uint32_t(eState) - 1; }

void SetAddressing(NiD3DStageState& kStage, bool bWrap)
{
    const uint32_t uiMode = bWrap ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
    kStage.SetSamplerState(Slot(D3DSAMP_ADDRESSU), uiMode);
    kStage.SetSamplerState(Slot(D3DSAMP_ADDRESSV), uiMode);
    kStage.SetSamplerState(Slot(D3DSAMP_ADDRESSW), uiMode);
}

void SetLinearFilters(NiD3DStageState& kStage)
{
    kStage.SetSamplerState(Slot(D3DSAMP_MINFILTER), D3DTEXF_LINEAR);
    kStage.SetSamplerState(Slot(D3DSAMP_MAGFILTER), D3DTEXF_LINEAR);
    kStage.SetSamplerState(Slot(D3DSAMP_MIPFILTER), D3DTEXF_LINEAR);
}

// A planned stage: its coordinate set and addressing by whether it holds a
// blend map, linear filters, no texture matrix.
NiD3DStageState* AddPlannedStage(Pass& kPass, uint32_t uiIndex)
{
    ObjectRef<NiD3DStageState> spStage = NiD3DStageState::Create();
    if (!spStage || kPass.SetStage(uiIndex, spStage) != 0)
        return nullptr;
    // Blend maps read coordinate set 1 and are clamped, since wrapping would let linear filtering
    // mix in texels from the opposite edge. Layers read set 0 and repeat.
    const bool bBlendMap = uiIndex == BLEND_STAGE || uiIndex == SECOND_BLEND_STAGE;
    spStage->SetTexCoordIndex(bBlendMap ? 1 : 0);
    spStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    SetLinearFilters(*spStage);
    SetAddressing(*spStage, !bBlendMap);
    return spStage;
}

// A negative result from EnsureTextures counts as a failure, as does a null layer.
bool IsReady(TerrainLayer* pkLayer) { return pkLayer && pkLayer->EnsureTextures() >= 0; }

// The layer's texture, coordinate set, matrix (scale, then rotation, then
// offset; none for the identity) and addressing on the stage.
void BindLayer(NiD3DStageState& kStage, TerrainLayer& kLayer)
{
    kStage.SetTexture(kLayer.m_kTexture.texture);
    // A negative texture set falls back to set 0.
    kStage.SetTexCoordIndex(uint32_t(std::max(kLayer.m_iTextureSet, 0)));
    if (kLayer.IsIdentityTransform()) {
        kStage.ClearTextureTransform();
        kStage.SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    } else {
        const float fCos = std::cos(kLayer.m_fRotation);
        const float fSin = std::sin(kLayer.m_fRotation);
        D3DMATRIX kMatrix{};
        // With both scales 2 and a quarter turn, the cosine is about 0 and the sine 1, so _12 = 2
        // and _21 = -2: the coordinate (1, 0) becomes (0, 2) before the offset is added.
        kMatrix._11 = kLayer.m_fScaleU * fCos;
        kMatrix._12 = kLayer.m_fScaleU * fSin;
        kMatrix._21 = -kLayer.m_fScaleV * fSin;
        kMatrix._22 = kLayer.m_fScaleV * fCos;
        // Two-component coordinates enter the transform as (u, v, 1).
        kMatrix._31 = kLayer.m_fOffsetU;
        kMatrix._32 = kLayer.m_fOffsetV;
        kMatrix._33 = 1.0f;
        kMatrix._44 = 1.0f;
        kStage.SetTextureTransform(kMatrix);
        kStage.SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    }
    SetAddressing(kStage, kLayer.m_iWrap != 0);
}

NiTexture* BlendMapOf(TerrainLayer* pkLayer) { return pkLayer ? pkLayer->m_kAlphaMap.texture.Get() : nullptr; }

// The first pass draws opaque; later ones blend onto it.
void SetPassBlending(Pass& kPass, uint32_t uiPass, uint32_t uiSrcBlend, uint32_t uiDestBlend)
{
    if (uiPass == 0) {
        kPass.SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
        return;
    }
    kPass.SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
    kPass.SetRenderState(D3DRS_SRCBLEND, uiSrcBlend, true);
    kPass.SetRenderState(D3DRS_DESTBLEND, uiDestBlend, true);
}

void SetPassFog(Pass& kPass, bool bFog, uint32_t uiColour)
{
    kPass.SetRenderState(D3DRS_FOGENABLE, bFog ? 1 : 0, true);
    if (bFog)
        kPass.SetRenderState(D3DRS_FOGCOLOR, uiColour, true);
}

// Gives 0 when the pass has no state group or does not hold the state. D3DBLEND values start at 1,
// so a missing state cannot pass for a blend factor in UpdatePipeline's test.
uint32_t PassState(const Pass& kPass, uint32_t uiState)
{
    uint32_t uiValue = 0;
    bool bSaved = false;
    const NiD3DStateBlock* pkStates = kPass.GetRenderStateGroup();
    return pkStates && pkStates->GetRenderState(uiState, uiValue, bSaved) ? uiValue : 0;
}

}  // namespace

const NiClassInfo TerrainShader::ms_kClassInfo{"TerrainShader", &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* TerrainShader::GetClassInfo() const { return &ms_kClassInfo; }

// The program set is held by plain pointer and not released by the destructor, so it must outlive
// the shader. With a null set, Mode reports fixed function.
TerrainShader::TerrainShader(TerrainProgramSet* pkPrograms) : m_pkPrograms(pkPrograms) {}

TerrainShader::~TerrainShader()
{
    m_kPrepared.clear();
    m_spPropertySet = nullptr;
    m_kLayers.clear();
}

int32_t TerrainShader::Mode() const
{
    return m_pkPrograms ? m_pkPrograms->GetMode() : TerrainProgramSet::MODE_FIXED_FUNCTION;
}

bool TerrainShader::Initialize(NiDX9Renderer* pkRenderer)
{
    // Read before the base call, so that a repeated initialization can be told from the first.
    const bool bWasInitialized = m_bInitialized;
    if (!NiD3DDefaultShader::Initialize(pkRenderer))
        return false;
    if (!bWasInitialized && pkRenderer && !m_spPropertySet)
        m_spPropertySet = new NiPropertySet;
    // A first call with a null renderer makes no property set and so reports failure even when the
    // base call succeeded.
    return bWasInitialized || m_spPropertySet;
}

void TerrainShader::ReleaseLayerTextures()
{
    // The prepared stages may still refer to the released textures, so the next draw has to plan
    // fresh passes.
    m_bPassesDirty = true;
    TerrainLayerSet::ReleaseLayerTextures();
}

bool TerrainShader::PlanTerrainPasses()
{
    if (!m_bPassesDirty)
        return true;
    // Planning starts from empty lists. A failure returns before the dirty flag is cleared, so a
    // half-built plan is thrown away by the next call instead of being taken as finished.
    RemoveAllPasses();
    m_kPrepared.clear();
    m_uiLastMultiLayerPass = 0;
    const int32_t iMode = Mode();
    const uint32_t uiLayers = GetLayerCount();
    if (iMode == TerrainProgramSet::MODE_FIXED_FUNCTION) {
        for (uint32_t i = 0; i < uiLayers; ++i) {
            ObjectRef<Pass> spPass = Pass::Create();
            NiD3DStageState* pkLayer = spPass ? AddPlannedStage(*spPass, 0) : nullptr;
            NiD3DStageState* pkBlend = pkLayer ? AddPlannedStage(*spPass, 1) : nullptr;
            if (!pkBlend)
                return false;
            // AddPlannedStage treats index 0 as a blend map, but here it holds the layer, so the
            // coordinate set and the addressing are changed to those of a layer.
            pkLayer->SetTexCoordIndex(0);
            pkLayer->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
            pkLayer->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
            pkLayer->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            pkLayer->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            pkLayer->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
            SetAddressing(*pkLayer, true);
            // This operation yields arg1 + arg2 * (1 - texture alpha). The factor's colour is
            // black, so the layer colour from the temporary register passes unchanged, while the
            // alpha operation below hands the blend map's alpha to the frame blending.
            pkBlend->SetStageState(D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHAPM);
            pkBlend->SetStageState(D3DTSS_COLORARG1, D3DTA_TEMP);
            pkBlend->SetStageState(D3DTSS_COLORARG2, D3DTA_TFACTOR);
            pkBlend->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            pkBlend->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            spPass->SetRenderState(D3DRS_TEXTUREFACTOR, FIXED_FUNCTION_FACTOR, true);
            m_kPrepared.push_back(spPass);
        }
        m_bPassesDirty = false;
        return true;
    }
    const uint32_t uiTextures = iMode == TerrainProgramSet::MODE_PS_1_1 ? PS_1_1_TEXTURES : Pass::GetTextureLimit();
    // One texture is set aside for the blend map: a limit of 4 leaves 3 layers, while a limit of 8
    // leaves 7, cut to 6. The test for more than one texture keeps at least one layer per pass,
    // without which the loop below would not end.
    uint32_t uiPerPass = iMode == TerrainProgramSet::MODE_PS_1_1
                             ? PS_1_1_FIRST_PASS_LAYERS
                             : std::min(uiTextures > 1 ? uiTextures - 1 : 1u, MAX_FIRST_PASS_LAYERS);
    uint32_t uiRemaining = uiLayers;
    for (uint32_t uiPass = 0; uiRemaining > 0; ++uiPass) {
        // With four textures, five layers become passes of 3, 1 and 1. With eight textures, eight
        // layers become passes of 6 and 2.
        if (uiPass > 0 && uiTextures <= 4)
            uiPerPass = 1;
        const uint32_t uiTaken = std::min(uiPerPass, uiRemaining);
        // Remembered for BindProgramPasses, which chooses the fog colour by it.
        if (uiTaken > 1)
            m_uiLastMultiLayerPass = uiPass;
        // One stage for the first blend map and another once a fourth layer is present: three
        // layers need 3 + 1 = 4 stages, six need 6 + 1 + 1 = 8.
        const uint32_t uiStages = uiTaken + 1 + (uiTaken > 3 ? 1 : 0);
        ObjectRef<Pass> spPass = Pass::Create();
        if (!spPass)
            return false;
        for (uint32_t i = 0; i < uiStages; ++i)
            if (!AddPlannedStage(*spPass, i))
                return false;
        m_kPrepared.push_back(spPass);
        uiRemaining -= uiTaken;
    }
    m_bPassesDirty = false;
    return true;
}

int TerrainShader::PreparePipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DDefaultShader::PreparePipeline(kArgs);
    if (m_bUsePrograms) {
        if (!PlanTerrainPasses())
            m_bUsePrograms = false;
        // Fixed-function passes set their own texture factor, so the value found before the draw
        // is kept for FinishPipeline to put back.
        if (m_pkRenderState)
            m_uiSavedTextureFactor = m_pkRenderState->GetRenderState(D3DRS_TEXTUREFACTOR);
    }
    return iResult;
}

int TerrainShader::FinishPipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DDefaultShader::FinishPipeline(kArgs);
    if (m_bUsePrograms && m_pkRenderState)
        m_pkRenderState->SetRenderState(D3DRS_TEXTUREFACTOR, m_uiSavedTextureFactor, false);
    return iResult;
}

int TerrainShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Layers may have changed since PreparePipeline; with clean passes this call returns at once.
    if (m_bUsePrograms && !PlanTerrainPasses())
        m_bUsePrograms = false;
    if (!m_bUsePrograms)
        return NiD3DDefaultShader::UpdatePipeline(kArgs);
    // Only the list for this draw is emptied; m_kPrepared still holds the planned passes. The
    // early return below therefore leaves the shader with no passes.
    RemoveAllPasses();
    if (!kArgs.m_pkGeometry || !kArgs.m_pkProperties)
        return -1;
    auto* pkFog = static_cast<NiFogProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::FOG));
    if (!pkFog)
        pkFog = static_cast<NiFogProperty*>(NiPropertySet::GetDefault(NiProperty::FOG));
    if (m_spPropertySet) {
        if (pkFog)
            m_spPropertySet->SetProperty(pkFog);
        if (NiProperty* pkZBuffer = kArgs.m_pkProperties->GetProperty(NiProperty::ZBUFFER))
            m_spPropertySet->SetProperty(pkZBuffer);
    }
    // The colour comes from the current render state, while the fog property, or its default, only
    // decides whether fog is on.
    const uint32_t uiFogColour = m_pkRenderState ? m_pkRenderState->GetRenderState(D3DRS_FOGCOLOR) : 0;
    const bool bFog = pkFog && pkFog->GetFog();
    if (Mode() == TerrainProgramSet::MODE_FIXED_FUNCTION)
        BindFixedFunctionPasses(uiFogColour, bFog);
    else
        BindProgramPasses(uiFogColour, bFog);

    SetEffectState(kArgs.m_pkEffects);
    PlaceProjectedShadows(nullptr, false, false);
    ClosePass(nullptr);
    // Source factor ZERO with destination factor SRCCOLOR multiplies the picture by the pass
    // colour. Such passes must fog towards white: at full fog the factor is 1 and the picture
    // stays as it is, whereas the ordinary fog colour would tint or darken ground that is already
    // fogged. Pass 0 is left out because it draws opaque.
    if (bFog && GetPassCount() > 1) {
        for (uint32_t i = 1; i < GetPassCount(); ++i) {
            Pass* pkPass = GetPass(i);
            if (pkPass && PassState(*pkPass, D3DRS_ALPHABLENDENABLE) &&
                PassState(*pkPass, D3DRS_SRCBLEND) == D3DBLEND_ZERO &&
                PassState(*pkPass, D3DRS_DESTBLEND) == D3DBLEND_SRCCOLOR)
                SetPassFog(*pkPass, true, 0xFFFFFFFF);
        }
    }
    return 0;
}

void TerrainShader::BindProgramPasses(uint32_t uiFogColour, bool bFog)
{
    uint32_t uiNextLayer = 0;
    for (uint32_t uiPass = 0; uiPass < m_kPrepared.size(); ++uiPass) {
        Pass* pkPass = m_kPrepared[uiPass];
        if (!pkPass)
            continue;
        const uint32_t uiStages = pkPass->GetStageCount();
        // Reverses the planning sum: 8 stages mean 8 - 2 = 6 layers, 4 stages mean 4 - 1 = 3.
        const uint32_t uiTaken = uiStages > SECOND_BLEND_STAGE ? uiStages - 2 : uiStages - 1;
        for (uint32_t j = 0; j < uiTaken; ++j) {
            TerrainLayer* pkLayer = GetLayer(uiNextLayer + j);
            // Layers 0 to 2 of the pass go to stages 1 to 3 and layers 3 to 5 to stages 5 to 7,
            // stepping over the second blend map at stage 4.
            NiD3DStageState* pkStage = pkPass->GetStage(j < 3 ? j + 1 : j + 2);
            if (!pkStage)
                continue;
            // A layer that is not ready keeps its stage and only loses the texture. The layers
            // after it thus stay on their stages, and no texture from an earlier draw remains.
            if (IsReady(pkLayer))
                BindLayer(*pkStage, *pkLayer);
            else
                pkStage->SetTexture(nullptr);
        }
        // The map comes from the pass's first layer when it has one or two, otherwise from its
        // second. A first pass of six layers thus reads the maps of layers 1 and 3, counted from
        // zero.
        if (NiD3DStageState* pkBlend = pkPass->GetStage(BLEND_STAGE))
            pkBlend->SetTexture(BlendMapOf(GetLayer(uiNextLayer + (uiTaken <= 2 ? 0 : 1))));
        if (uiStages > SECOND_BLEND_STAGE)
            if (NiD3DStageState* pkBlend = pkPass->GetStage(SECOND_BLEND_STAGE))
                pkBlend->SetTexture(BlendMapOf(GetLayer(uiNextLayer + 3)));
        uiNextLayer += uiTaken;

        NiD3DPixelShader* pkProgram = nullptr;
        if (m_pkPrograms) {
            // The first pass picks its program by layer count. In 1.1 mode the later passes go
            // through the channels in turn: pass 1 red, 2 green, 3 blue, and 4 red again, as (4 -
            // 1) % 3 = 0. Otherwise every later pass uses the second-pass kind, however many
            // passes follow.
            if (uiPass == 0)
                pkProgram = m_pkPrograms->GetLayerProgram(uiTaken, TerrainProgramSet::PASS_FIRST);
            else if (Mode() == TerrainProgramSet::MODE_PS_1_1)
                pkProgram = m_pkPrograms->GetChannelProgram((uiPass - 1) % TerrainProgramSet::CHANNELS);
            else
                pkProgram = m_pkPrograms->GetLayerProgram(uiTaken, TerrainProgramSet::PASS_SECOND);
        }
        pkPass->SetPixelShader(pkProgram);
        // Multi-layer passes add their colour, so fogging each one with the real colour would
        // count the fog several times. With passes of 6, 6 and 2 layers, passes 0 and 1 fog to
        // black and only pass 2 brings in the fog colour.
        SetPassFog(*pkPass, bFog, uiPass < m_uiLastMultiLayerPass ? 0 : uiFogColour);
        // A single layer is mixed in by its own alpha. A multi-layer pass adds its colour in full,
        // and its alpha is the share of the picture below that remains: alpha 0.25 keeps a quarter
        // of it.
        if (uiTaken == 1)
            SetPassBlending(*pkPass, uiPass, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        else
            SetPassBlending(*pkPass, uiPass, D3DBLEND_ONE, D3DBLEND_SRCALPHA);
        AddClosedPass(pkPass);
    }
}

void TerrainShader::BindFixedFunctionPasses(uint32_t uiFogColour, bool bFog)
{
    // Counts the passes really added, not the layers: if layer 0 is not ready, layer 1 becomes the
    // opaque base instead of blending onto nothing.
    uint32_t uiDrawn = 0;
    for (uint32_t i = 0; i < m_kPrepared.size(); ++i) {
        TerrainLayer* pkLayer = GetLayer(i);
        Pass* pkPass = m_kPrepared[i];
        NiD3DStageState* pkStage = pkPass ? pkPass->GetStage(0) : nullptr;
        NiD3DStageState* pkBlend = pkPass ? pkPass->GetStage(1) : nullptr;
        if (!pkStage || !pkBlend || !IsReady(pkLayer))
            continue;
        NiTexture* pkBlendMap = BlendMapOf(pkLayer);
        BindLayer(*pkStage, *pkLayer);
        // The current colour at the first stage is the vertex colour, so modulating tints the
        // layer, while the other choice shows the bare texture.
        pkStage->SetStageState(D3DTSS_COLOROP,
                               m_iBlendMode == BLEND_MODULATE ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
        // With a blend map the colour goes to the temporary register, where the second stage reads
        // it. Without one it must go to the current register, because the disabled second stage
        // ends the chain, and the layer texture's own alpha then weights the pass.
        pkStage->SetStageState(D3DTSS_RESULTARG, pkBlendMap ? D3DTA_TEMP : D3DTA_CURRENT);
        pkBlend->SetTexture(pkBlendMap);
        pkBlend->SetStageState(D3DTSS_COLOROP, pkBlendMap ? D3DTOP_BLENDTEXTUREALPHAPM : D3DTOP_DISABLE);
        SetPassBlending(*pkPass, uiDrawn, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        SetPassFog(*pkPass, bFog, uiFogColour);
        AddClosedPass(pkPass);
        ++uiDrawn;
    }
}
