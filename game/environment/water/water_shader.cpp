/*
 * Simulates ripples on the graphics card: the water's state lives in textures, and each simulated
 * frame runs a chain of full-texture passes that smooth it, stamp droplets, compute a force and
 * integrate it, then turn the result into a bump or normal map. PreparePipeline decides whether
 * the frame simulates and saves the render target, UpdatePipeline builds the passes, SetupPass and
 * SetupShaderPrograms give each one its target and constants, and FinishPipeline restores the
 * target. m_bSimulating ties these steps together, and RoleOf must number the passes in the order
 * UpdatePipeline builds them.
 */
#include "game/environment/water/water_shader.h"

#include <algorithm>

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/dx9/shader/pass/ni_d3d_stage_state.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "game/render/shaders/programs/program_files.h"
#include "platform/d3dx9/d3dx9_math.h"

namespace {

constexpr const char* VERTEX_PROGRAM = "TexCoord_4_Offsets_03_vsh";
// These values index PIXEL_PROGRAMS and m_aspPrograms, so the names below must stay in the same
// order.
enum Program : uint32_t { SMOOTHING, STEP1, STEP2, NORMAL_MAP, DOT3X2_EMBM, EMBM };
constexpr const char* PIXEL_PROGRAMS[] = {
    "EqualWeightCombine_PostMult_AR_psh",      "WaterAnimCalc_Step1_psh",
    "WaterAnimCalc_Step2_psh",                 "Create_NormalMap_SrcAlpha_Scale_psh",
    "Create_Dot3x2EMBMMap_SrcAlpha_Scale_psh", "Create_EMBMMap_SrcAlpha_psh",
};

constexpr float CONSTANTS_1[4] = {0.0f, 0.5f, 1.0f, 2.0f};
constexpr float CONSTANTS_2[4] = {0.0f, 0.5f, -1.0f, 1.0f};
constexpr float ZERO[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr float ONE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float ON_OFF[4] = {0.0f, 1.0f, 0.0f, 0.0f};
// Every channel starts at 128 of 255, about 0.502, so a state can swing both above and below rest
// in a texture that holds no negative numbers.
constexpr uint32_t REST_COLOUR = 0x80808080u;
// The colour-write bits: red 1, green 2, blue 4, alpha 8.
constexpr uint32_t WRITE_GREEN = 2;

// First registers of two blocks of four: the matrix fills c2 to c5 and the offsets c60 to c63. The
// fixed constants set in SetupGeometry use 0, 1 and 29 to 31, so the blocks do not overlap.
enum Register : uint32_t { C_MATRIX = 2, C_OFFSETS = 60 };
// The force pass's pixel constant: the pull toward the rest level.
constexpr uint32_t C_RESTORING = 2;
enum OffsetSet : uint32_t { SET_CENTRE, SET_FORCE, SET_INTEGRATION, SET_SMOOTHING, SET_OUTPUT };

// Look-at from (0, 0, -5) toward the target with up y, times an orthographic
// projection of the given side, scaled by (sx, sy, 1), transposed.
void ViewMatrix(float fTargetX, float fTargetY, float fSide, float fScale, float afOut[16])
{
    const D3DXVECTOR3 kEye{0.0f, 0.0f, -5.0f};
    const D3DXVECTOR3 kAt{fTargetX, fTargetY, 0.0f};
    const D3DXVECTOR3 kUp{0.0f, 1.0f, 0.0f};
    D3DXMATRIX kView, kProjection, kScale, kProduct, kResult;
    D3DXMatrixLookAtLH(&kView, &kEye, &kAt, &kUp);
    D3DXMatrixOrthoLH(&kProjection, fSide, fSide, 0.2f, 20.0f);
    // The orthographic projection multiplies x and y by 2 / side. Side 4 with scale 2 gives 2 * 2
    // / 4 = 1, and side 2 with scale 1 gives 1 as well, so either way a quad from -1 to 1 exactly
    // fills the target.
    D3DXMatrixScaling(&kScale, fScale, fScale, 1.0f);
    D3DXMatrixMultiply(&kProduct, &kScale, &kView);
    D3DXMatrixMultiply(&kResult, &kProduct, &kProjection);
    // D3DX matrices expect row vectors. Transposing puts one column in each constant register, so
    // the vertex program can form each output component with one dot product.
    D3DXMatrixTranspose(&kProduct, &kResult);
    std::copy_n(&kProduct._11, 16, afOut);
}

}  // namespace

const NiClassInfo WaterShader::ms_kClassInfo{"WaterShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* WaterShader::GetClassInfo() const { return &ms_kClassInfo; }

WaterShader::WaterShader() = default;

WaterShader::~WaterShader()
{
    if (m_pkSavedTarget)
        m_pkSavedTarget->Release();
}

void WaterShader::DropletMatrix(float fX, float fY, float fScale, float afOut[16])
{
    // Maps a position in the 0 to 1 range onto the look-at target: (0.5, 0.5) aims at the origin
    // and (1, 0) at (1, -1).
    ViewMatrix(2.0f * (fX - 0.5f), 2.0f * (fY - 0.5f), 2.0f, fScale, afOut);
}

bool WaterShader::SetupGeometry(NiGeometry*)
{
    // The table is built once, and its entries point at the static arrays above. The geometry
    // argument is not used, which is why Initialize can pass null.
    if (GetVertexConstantMap())
        return true;
    const uint32_t uiVector = NiD3DShaderConstantMapEntry::TYPE_POINT4;
    ObjectRef<NiD3DConstantTable> spVertex = new NiD3DConstantTable;
    spVertex->AddConstantEntry("Constants 1", uiVector, 0, 29, 1, nullptr, sizeof(CONSTANTS_1), sizeof(float),
                               CONSTANTS_1, true);
    spVertex->AddConstantEntry("Constants 2", uiVector, 0, 30, 1, nullptr, sizeof(CONSTANTS_2), sizeof(float),
                               CONSTANTS_2, true);
    spVertex->AddConstantEntry("Zero", uiVector, 0, 0, 1, nullptr, sizeof(ZERO), sizeof(float), ZERO, true);
    spVertex->AddConstantEntry("One", uiVector, 0, 1, 1, nullptr, sizeof(ONE), sizeof(float), ONE, true);
    spVertex->AddConstantEntry("OnOff", uiVector, 0, 31, 1, nullptr, sizeof(ON_OFF), sizeof(float), ON_OFF, true);
    SetVertexConstantMap(spVertex);
    return true;
}

bool WaterShader::CreateStateTextures()
{
    NiTexturePrefs kPrefs;
    kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    kPrefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_SMOOTH;
    for (ObjectRef<NiRenderedTexture>& spTexture : m_aspState) {
        // Textures that already have the right size are kept along with their contents; after a
        // size change they are replaced. Mipmaps are off because the passes work on exact texels.
        if (spTexture && spTexture->GetWidth() == m_uiWidth && spTexture->GetHeight() == m_uiHeight)
            continue;
        spTexture = NiRenderedTexture::Create(m_uiWidth, m_uiHeight, m_pkD3DRenderer, kPrefs);
        if (!spTexture)
            return false;
    }
    return true;
}

bool WaterShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    // The flag stays false until everything below has succeeded. After a failure halfway,
    // GetOutputTexture returns null, BeginExternalDraw refuses to start, and a later call to
    // Initialize runs the whole setup again.
    m_bInitialized = false;
    NiD3DStateBlock* pkStates = GetRenderStateGroup();
    for (uint32_t i = 0; i < 8; ++i)
        pkStates->SetRenderState(D3DRS_WRAP0 + i, 0, true);
    pkStates->SetRenderState(D3DRS_TEXTUREFACTOR, 1, true);
    pkStates->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE, true);
    pkStates->SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
    // The passes compute values instead of drawing a scene, so depth, fog, dithering, alpha test
    // and blending must not alter what the pixel programs write. The droplet and mask passes turn
    // blending back on for themselves.
    pkStates->SetRenderState(D3DRS_ZENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_ZWRITEENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_FOGENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_DITHERENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_ALPHATESTENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE, true);
    pkStates->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO, true);
    pkStates->SetRenderState(D3DRS_SPECULARENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_STENCILENABLE, 0, true);
    pkStates->SetRenderState(D3DRS_COLORVERTEX, 0, true);
    pkStates->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID, true);
    pkStates->SetRenderState(D3DRS_LIGHTING, 0, true);

    ObjectRef<NiDX9VertexLayout> spLayout = NiDX9VertexLayout::Create(pkRenderer, 2, 1);
    if (!spLayout || !spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0) ||
        !spLayout->SetParameterEntry(1, 0, SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0))
        return false;
    SetVertexLayout(spLayout);
    // The layout has to exist first, because the vertex program is loaded against its declaration.
    m_spVertexProgram = LoadVertexProgram(VERTEX_PROGRAM, spLayout->GetD3DDeclaration());
    if (!m_spVertexProgram)
        return false;
    for (uint32_t i = 0; i < m_aspPrograms.size(); ++i) {
        m_aspPrograms[i] = LoadPixelProgram(PIXEL_PROGRAMS[i]);
        if (!m_aspPrograms[i])
            return false;
    }
    // The width and height must be set before Initialize, as they size the textures and the
    // divisions below depend on them.
    if (m_uiWidth == 0 || m_uiHeight == 0 || !CreateStateTextures())
        return false;
    m_fTexelU = 1.0f / static_cast<float>(m_uiWidth);
    m_fTexelV = 1.0f / static_cast<float>(m_uiHeight);
    ViewMatrix(0.0f, 0.0f, 4.0f, 2.0f, m_afQuadMatrix);
    ComputeOffsets();
    m_uiCurrent = 0;
    m_uiForce = 1;
    m_uiPrevious = 2;
    m_uiOutput = 3;
    m_spCurrentTexture = m_aspState[0].Get();
    // Tuning values set before Initialize are overwritten here. The offsets computed above may
    // still hold the old spread, but UpdatePipeline computes them again for each simulated frame.
    m_fNeighbourSpread = 0.11f;
    m_fRestoringFactor = 0.17f;
    m_fHeightStep = 0.5f;
    m_fVelocityStep = 0.5f;
    m_fOutputScale = 0.23f;
    m_fDamping = 0.98f;
    for (ObjectRef<NiD3DRenderPass>& spPass : m_aspPasses) {
        spPass = NiD3DRenderPass::Create();
        if (!spPass)
            return false;
        spPass->SetVertexShader(m_spVertexProgram);
        for (uint32_t uiStage = 0; uiStage < STAGES; ++uiStage) {
            NiD3DStageState* pkStage = NiD3DStageState::Create();
            if (!pkStage)
                return false;
            pkStage->SetTexCoordIndex(uiStage);
            // Direct3D numbers its sampler states from 1 while the stage object counts from 0,
            // hence the minus one; BuildPass does the same for the address modes.
            pkStage->SetSamplerState(D3DSAMP_MAGFILTER - 1, D3DTEXF_LINEAR);
            pkStage->SetSamplerState(D3DSAMP_MINFILTER - 1, D3DTEXF_LINEAR);
            pkStage->SetSamplerState(D3DSAMP_MIPFILTER - 1, D3DTEXF_NONE);
            spPass->SetStage(uiStage, pkStage);
        }
    }
    m_bInitialized = true;
    return SetupGeometry(nullptr);
}

void WaterShader::ComputeOffsets()
{
    const float tx = m_fTexelU;
    const float ty = m_fTexelV;
    // The rows follow the order of OffsetSet. The force set holds the centre and three diagonal
    // neighbours; the fourth diagonal is entry 1 of the integration set, where that pass binds the
    // previous texture on stage 1. The smoothing set samples a fraction of a texel around the
    // point, and the output set one texel to each side, to measure slopes. Drift and shift are in
    // texture coordinates, so 1.0 is the whole texture, not one texel.
    const float afSets[OFFSET_SETS][4][2] = {
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{1.5f * 0 + m_fDriftU, 1.5f * 0 + m_fDriftV},
         {-1.5f * tx + m_fDriftU, -1.5f * ty + m_fDriftV},
         {1.5f * tx + m_fDriftU, -1.5f * ty + m_fDriftV},
         {1.5f * tx + m_fDriftU, 1.5f * ty + m_fDriftV}},
        {{0, 0}, {-1.5f * tx + m_fDriftU, 1.5f * ty + m_fDriftV}, {0, 0}, {0, 0}},
        {{m_fShiftU, -ty * m_fNeighbourSpread + m_fShiftV},
         {tx * m_fNeighbourSpread + m_fShiftU, m_fShiftV},
         {m_fShiftU, ty * m_fNeighbourSpread + m_fShiftV},
         {-tx * m_fNeighbourSpread + m_fShiftU, m_fShiftV}},
        {{-tx, 0}, {tx, 0}, {0, ty}, {0, -ty}},
    };
    for (uint32_t uiSet = 0; uiSet < OFFSET_SETS; ++uiSet) {
        for (uint32_t i = 0; i < 4; ++i) {
            // Direct3D 9 puts pixel centres on whole numbers and texel centres on halves, so each
            // sample moves by half a texel. With a width of 256, an offset of 1.5 texels becomes
            // 2/256 and one of -1.5 becomes -1/256.
            m_aafOffsets[uiSet][i][0] = afSets[uiSet][i][0] + tx / 2.0f;
            m_aafOffsets[uiSet][i][1] = afSets[uiSet][i][1] + ty / 2.0f;
            m_aafOffsets[uiSet][i][2] = 0.0f;
            m_aafOffsets[uiSet][i][3] = 0.0f;
        }
    }
}

void WaterShader::SetNeighbourSpread(float fSpread)
{
    m_fNeighbourSpread = std::clamp(fSpread, 0.0f, 50.0f);
    ComputeOffsets();
}

void WaterShader::SetDriftU(float fDrift)
{
    m_fDriftU = std::clamp(fDrift, -3.0f, 3.0f);
    ComputeOffsets();
}

void WaterShader::SetDriftV(float fDrift)
{
    m_fDriftV = std::clamp(fDrift, -3.0f, 3.0f);
    ComputeOffsets();
}

void WaterShader::SetShift(float fU, float fV)
{
    // The offsets are not recomputed here; the shift takes effect when UpdatePipeline next builds
    // a simulated frame.
    m_fShiftU = fU;
    m_fShiftV = fV;
}

void WaterShader::AddDroplet(float fX, float fY, float fScale, NiTexture* pkTexture)
{
    // Droplets beyond the limit are dropped silently. The limit also protects m_aspPasses, which
    // BuildPass indexes unchecked: a frame can use five passes besides the droplets. Queued
    // droplets wait while the simulation is paused, as only a simulated frame clears them.
    if (m_kDroplets.size() < MAX_DROPLETS)
        m_kDroplets.push_back(Droplet{fX, fY, fScale, pkTexture});
}

NiTexture* WaterShader::GetOutputTexture() const
{
    return m_bInitialized ? static_cast<NiTexture*>(m_aspState[m_uiOutput].Get()) : nullptr;
}

bool WaterShader::SetTarget(NiRenderedTexture* pkTexture)
{
    NiDX9RenderTarget* pkTarget = NiDX9RenderTarget::FromTexture(static_cast<NiTexture*>(pkTexture));
    // The target is set on the device directly, so the code that restores the old one also calls
    // ForgetBinding.
    IDirect3DDevice9* pkDevice = GetD3DDevice();
    return pkTarget && pkDevice && pkTarget->GetColorSurface() &&
           pkDevice->SetRenderTarget(0, pkTarget->GetColorSurface()) == D3D_OK;
}

void WaterShader::ClearToRest(NiRenderedTexture* pkTexture)
{
    if (SetTarget(pkTexture))
        GetD3DDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, REST_COLOUR, 1.0f, 0);
}

int32_t WaterShader::BeginExternalDraw()
{
    IDirect3DDevice9* pkDevice = GetD3DDevice();
    // A saved target doubles as the sign that an external draw is open: a second Begin fails, and
    // PreparePipeline does not simulate until EndExternalDraw has released it.
    if (!pkDevice || !m_bInitialized || m_pkSavedTarget)
        return static_cast<int32_t>(0x80004005u);
    // GetRenderTarget adds a reference to the surface, which EndExternalDraw gives back. If
    // SetTarget then fails, the reference is still held and EndExternalDraw is still needed.
    if (pkDevice->GetRenderTarget(0, &m_pkSavedTarget) != D3D_OK)
        return static_cast<int32_t>(0x80004005u);
    return SetTarget(m_aspState[m_uiPrevious]) ? 0 : static_cast<int32_t>(0x80004005u);
}

int32_t WaterShader::EndExternalDraw()
{
    IDirect3DDevice9* pkDevice = GetD3DDevice();
    if (!pkDevice || !m_pkSavedTarget)
        return static_cast<int32_t>(0x80004005u);
    const HRESULT hResult = pkDevice->SetRenderTarget(0, m_pkSavedTarget);
    m_pkSavedTarget->Release();
    m_pkSavedTarget = nullptr;
    NiDX9RenderTarget::ForgetBinding();
    return hResult == D3D_OK ? 0 : static_cast<int32_t>(0x80004005u);
}

int WaterShader::PreparePipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DShader::PreparePipeline(kArgs);
    m_bSimulating = iResult == 0 && (m_bRunning || m_bSingleStep) && !m_pkSavedTarget;
    if (!m_bSimulating)
        return iResult;
    // State 0 makes UpdatePipeline clear the textures, and only a finished simulation sets it to
    // 1. A reset is therefore not lost if saving the target fails below.
    if (m_bResetRequest) {
        m_iState = 0;
        m_bResetRequest = false;
    }
    if (GetD3DDevice()->GetRenderTarget(0, &m_pkSavedTarget) != D3D_OK)
        m_bSimulating = false;
    m_uiFramePasses = static_cast<uint32_t>(m_kDroplets.size()) + 5;
    return iResult;
}

WaterShader::PassRole WaterShader::RoleOf(uint32_t uiPass) const
{
    // With three droplets and a mask, pass 0 smooths, 1 to 3 are droplets, 4 is force, 5
    // integration, 6 mask and 7 output; without a mask, 6 is output. The droplet list must not
    // change between UpdatePipeline and FinishPipeline, or the roles would shift under passes
    // already built.
    const auto uiDroplets = static_cast<uint32_t>(m_kDroplets.size());
    if (uiPass == 0)
        return PassRole::Smoothing;
    if (uiPass <= uiDroplets)
        return PassRole::Droplet;
    if (uiPass == uiDroplets + 1)
        return PassRole::Force;
    if (uiPass == uiDroplets + 2)
        return PassRole::Integration;
    if (uiPass == uiDroplets + 3 && m_bMaskPass)
        return PassRole::Mask;
    return PassRole::Output;
}

void WaterShader::BuildPass(uint32_t uiPass, NiTexture* pkTexture, NiD3DPixelShader* pkProgram, uint32_t uiTextures)
{
    NiD3DRenderPass* pkPass = m_aspPasses[uiPass];
    const uint32_t uiAddress = m_bWrap ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
    for (uint32_t uiStage = 0; uiStage < STAGES; ++uiStage) {
        NiD3DStageState* pkStage = pkPass->GetStage(uiStage);
        pkStage->SetTexture(uiStage < uiTextures ? pkTexture : nullptr);
        pkStage->SetSamplerState(D3DSAMP_ADDRESSU - 1, uiAddress);
        pkStage->SetSamplerState(D3DSAMP_ADDRESSV - 1, uiAddress);
        // These stage states matter for passes without a pixel program, the droplets and the mask,
        // which simply copy the texture's colour and alpha.
        pkStage->SetStageState(D3DTSS_COLOROP, uiStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_ALPHAOP, uiStage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
        pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    }
    pkPass->SetPixelShader(pkProgram);
    // The pass objects are reused, and a slot that was a droplet in one frame may be the force
    // pass in the next. Blending and the write mask are therefore reset here, and callers must
    // make their own changes after this call.
    pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
    pkPass->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE, true);
    pkPass->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO, true);
    pkPass->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF, true);
    AddPass(pkPass);
}

// The state textures: the current state is read by smoothing, which writes
// the previous texture; droplets add into it; the force pass reads it and
// writes the force texture; integration reads force and previous and writes
// the new state over the current texture, which the output pass reads.
int WaterShader::UpdatePipeline(const NiD3DShaderArgs&)
{
    RemoveAllPasses();
    if (!m_bSimulating)
        return 0;
    if (m_iState == 0) {
        m_uiCurrent = 0;
        m_uiForce = 1;
        m_uiPrevious = 2;
        m_uiOutput = 3;
        // Only the two textures that are read before being written need clearing; the force
        // texture is filled by its pass before integration samples it.
        ClearToRest(m_aspState[m_uiPrevious]);
        ClearToRest(m_aspState[m_uiCurrent]);
        m_spCurrentTexture = m_aspState[m_uiCurrent].Get();
    }
    ComputeOffsets();
    const float afVelocity[4] = {0.0f, m_fVelocityStep, 0.0f, 0.0f};
    const float afHeight[4] = {0.0f, 0.0f, m_fHeightStep, m_fHeightStep};
    WritePixelConstant(0, afVelocity[0], afVelocity[1], afVelocity[2], afVelocity[3]);
    WritePixelConstant(1, afHeight[0], afHeight[1], afHeight[2], afHeight[3]);
    uint32_t uiPass = 0;
    // No simulation pass samples the texture it renders to, which Direct3D 9 leaves undefined. Any
    // change to the textures bound here has to be checked against the targets chosen in SetupPass.
    BuildPass(uiPass++, m_aspState[m_uiCurrent], m_aspPrograms[SMOOTHING], STAGES);
    for (const Droplet& kDroplet : m_kDroplets) {
        NiD3DRenderPass* pkPass = m_aspPasses[uiPass];
        BuildPass(uiPass++, kDroplet.texture, nullptr, 1);
        pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
        // Writing only green leaves the other channels as the smoothing pass left them.
        pkPass->SetRenderState(D3DRS_COLORWRITEENABLE, WRITE_GREEN, true);
    }
    BuildPass(uiPass++, m_aspState[m_uiPrevious], m_aspPrograms[STEP1], STAGES);
    BuildPass(uiPass, m_aspState[m_uiForce], m_aspPrograms[STEP2], 1);
    // BuildPass has just emptied stage 1, so the second input must be bound after it.
    m_aspPasses[uiPass++]->GetStage(1)->SetTexture(m_aspState[m_uiPrevious]);
    if (m_bMaskPass) {
        NiD3DRenderPass* pkPass = m_aspPasses[uiPass];
        BuildPass(uiPass++, m_spMaskTexture, nullptr, 1);
        pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
        pkPass->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, true);
        pkPass->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, true);
    }
    // With OUTPUT_NONE the chain ends early and the output texture keeps its old contents. A mode
    // other than the two EMBM ones falls through to the normal map.
    if (m_iOutputMode != OUTPUT_NONE) {
        const Program eProgram = m_iOutputMode == OUTPUT_EMBM           ? EMBM
                                 : m_iOutputMode == OUTPUT_DOT3X2_EMBM ? DOT3X2_EMBM
                                                                        : NORMAL_MAP;
        BuildPass(uiPass, m_aspState[m_uiCurrent], m_aspPrograms[eProgram], STAGES);
    }
    m_spCurrentTexture = m_aspState[m_uiCurrent].Get();
    return 0;
}

void WaterShader::WriteVertexConstants(uint32_t uiRegister, const float* pfValues, uint32_t uiCount)
{
    if (m_pkRenderState)
        m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, uiRegister, pfValues,
                                                         uiCount);
}

void WaterShader::WritePixelConstant(uint32_t uiRegister, float fX, float fY, float fZ, float fW)
{
    const float afValue[4] = {fX, fY, fZ, fW};
    if (m_pkRenderState)
        m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::PIXEL_FLOAT, uiRegister, afValue,
                                                         1);
}

int WaterShader::SetupPass(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DShader::SetupPass(kArgs);
    if (!m_bSimulating)
        return iResult;
    NiRenderedTexture* pkTarget = m_aspState[m_uiPrevious];
    uint32_t uiSet = SET_SMOOTHING;
    switch (RoleOf(m_uiCurrentPass)) {
        case PassRole::Smoothing:
        case PassRole::Droplet:
            break;
        case PassRole::Force:
            pkTarget = m_aspState[m_uiForce];
            uiSet = SET_FORCE;
            break;
        case PassRole::Integration:
        case PassRole::Mask:
            pkTarget = m_aspState[m_uiCurrent];
            uiSet = SET_INTEGRATION;
            break;
        case PassRole::Output:
            pkTarget = m_aspState[m_uiOutput];
            uiSet = SET_OUTPUT;
            break;
    }
    // Droplets and the mask sample their own textures straight, with just the half-texel
    // correction, though each keeps the target chosen above.
    if (RoleOf(m_uiCurrentPass) == PassRole::Droplet || RoleOf(m_uiCurrentPass) == PassRole::Mask)
        uiSet = SET_CENTRE;
    SetTarget(pkTarget);
    WriteVertexConstants(C_OFFSETS, m_aafOffsets[uiSet][0], 4);
    return iResult;
}

// The usual transforms are skipped: SetupShaderPrograms supplies the only matrix these passes use.
int WaterShader::SetupTransforms(const NiD3DShaderArgs&) { return 0; }

int WaterShader::SetupShaderPrograms(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DShader::SetupShaderPrograms(kArgs);
    if (!m_bSimulating)
        return iResult;
    float afMatrix[16];
    std::copy_n(m_afQuadMatrix, 16, afMatrix);
    switch (RoleOf(m_uiCurrentPass)) {
        case PassRole::Droplet: {
            // Pass 0 is smoothing, so droplet n is drawn by pass n + 1.
            const Droplet& kDroplet = m_kDroplets[m_uiCurrentPass - 1];
            DropletMatrix(kDroplet.x, kDroplet.y, kDroplet.scale, afMatrix);
            break;
        }
        case PassRole::Force:
            // The restoring factor in all four components (the constant
            // tables send to the vertex program only).
            WritePixelConstant(C_RESTORING, m_fRestoringFactor, m_fRestoringFactor, m_fRestoringFactor,
                               m_fRestoringFactor);
            break;
        case PassRole::Integration:
            WritePixelConstant(4, 0.0f, 0.0f, m_fDamping, m_fDamping);
            break;
        case PassRole::Mask:
            ViewMatrix(0.0f, 0.0f, 2.0f, 1.0f, afMatrix);
            break;
        case PassRole::Output:
            if (m_iOutputMode == OUTPUT_EMBM) {
                WritePixelConstant(3, m_fOutputScale, m_fOutputScale, m_fOutputScale, m_fOutputScale);
            } else {
                // The scale is split over two constants, one for x and one for y, where the EMBM
                // program takes it in a single one.
                WritePixelConstant(5, m_fOutputScale, 0.0f, 0.0f, 0.0f);
                WritePixelConstant(6, 0.0f, m_fOutputScale, 0.0f, 0.0f);
            }
            break;
        default:
            break;
    }
    WriteVertexConstants(C_MATRIX, afMatrix, 4);
    return iResult;
}

int WaterShader::FinishPipeline(const NiD3DShaderArgs& kArgs)
{
    const int iResult = NiD3DShader::FinishPipeline(kArgs);
    if (!m_bSimulating)
        return iResult;
    // The list can be emptied only now, because RoleOf counted on its size for every pass. State 1
    // then lets the next frame carry on from these textures instead of clearing them.
    m_kDroplets.clear();
    m_iState = 1;
    if (m_pkSavedTarget) {
        GetD3DDevice()->SetRenderTarget(0, m_pkSavedTarget);
        m_pkSavedTarget->Release();
        m_pkSavedTarget = nullptr;
        NiDX9RenderTarget::ForgetBinding();
    }
    // A single step also ends continuous running, so the simulation stands still after this frame.
    if (m_bSingleStep) {
        m_bRunning = false;
        m_bSingleStep = false;
    }
    m_bSimulating = false;
    return iResult;
}
