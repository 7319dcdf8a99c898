/*
 * Draws water with a vertex program that displaces the surface and one of two pixel programs,
 * using a normal map and a reflection texture. Initialize loads the three programs and builds one
 * pass, and SetupGeometry maps the constants that live in fields or static data. For a draw,
 * UpdatePipeline decides whether the programs can be used and records it in m_bDrawsWithPrograms;
 * SetupShaderPrograms reads that flag, so it must come later, and writes waves, scroll, fog and
 * eye. Without the programs' inputs the default shader draws.
 */
#include "game/render/shaders/water/reflection_shader.h"

#include <algorithm>

#include "engine/core/math/ni_xform.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/constant/ni_d3d_constant_table.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "game/render/shaders/programs/program_files.h"

namespace {

constexpr float CONSTANTS_1[4] = {0.0f, 0.5f, 1.0f, 2.0f};
constexpr float CONSTANTS_2[4] = {0.0f, 0.5f, -1.0f, 1.0f};
constexpr float TINY_LENGTH[4] = {1e-12f, 1e-12f, 1e-12f, 1e-12f};

constexpr const char* VERTEX_PROGRAM = "Dot3x2EMBM_Displace_nvv";
constexpr const char* FRESNEL_PROGRAM = "Dot3x2EMBM_Displace_psh";
constexpr const char* CONSTANT_PROGRAM = "Dot3x2EMBM_ConstantAlpha_Displace_psh";

// Registers written directly for a draw; C_ values belong to the vertex program, P_ to the pixel
// program. They must stay clear of the ones the constant map fills, such as 2 to 5, 29, 30 and 52
// to 54.
enum Register : uint32_t {
    C_EYE = 6,
    C_FOG = 8,
    C_PHASE = 19,
    C_HEIGHT = 21,
    C_SCROLL = 23,
    C_WAVE = 28,
    P_CONSTANT_ALPHA = 2,
};

// Of the pass's stages, these two are the ones given a texture.
enum Stage : uint32_t { STAGE_NORMAL_MAP = 0, STAGE_REFLECTION = 3 };

}  // namespace

const NiClassInfo ReflectionShader::ms_kClassInfo{"ReflectionShader", &NiD3DDefaultShader::ms_kClassInfo};

const NiClassInfo* ReflectionShader::GetClassInfo() const { return &ms_kClassInfo; }

ReflectionShader::ReflectionShader() = default;

ReflectionShader::~ReflectionShader() = default;

void ReflectionShader::SetTime(float fTime)
{
    m_fTime = fTime;
    m_fAccumulatedTime += fTime;
}

// Restarting from zero keeps an offset built up at the old speed from carrying over.
void ReflectionShader::SetScrollSpeed(float fSpeed)
{
    m_fScrollSpeed = fSpeed;
    m_fScrollOffset = 0.0f;
}

// The constant map points at this field, so the new value needs no upload call.
void ReflectionShader::SetDisplayScale(float fScale) { m_fDisplayScale = std::clamp(fScale, 0.0f, 1.0f); }

void ReflectionShader::SetClampedFactor(float fFactor) { m_fClampedFactor = std::clamp(fFactor, 0.0f, 1.0f); }

// Builds the map once. While the shader is disabled it reports success without building one, so a
// later call after enabling can still do it.
bool ReflectionShader::SetupGeometry(NiGeometry*)
{
    if (!m_bEnabled || GetVertexConstantMap())
        return true;
    ObjectRef<NiD3DConstantTable> spMap = new NiD3DConstantTable;
    const uint32_t uiVector = NiD3DShaderConstantMapEntry::TYPE_POINT4;
    const uint32_t uiFloat = NiD3DShaderConstantMapEntry::TYPE_FLOAT;
    spMap->AddConstantEntry("Constants 1", uiVector, 0, 29, 1, nullptr, sizeof(CONSTANTS_1), sizeof(float),
                            CONSTANTS_1, true);
    spMap->AddConstantEntry("Constants 2", uiVector, 0, 30, 1, nullptr, sizeof(CONSTANTS_2), sizeof(float),
                            CONSTANTS_2, true);
    AddWaveProgramConstants(*spMap);
    // One value in all four components, read from the field at each use.
    spMap->AddConstantEntry("DisplayScale", uiFloat, 0, 52, 1, nullptr, sizeof(float), sizeof(float),
                            &m_fDisplayScale, false);
    spMap->AddConstantEntry("OffsetScale", uiFloat, 0, 53, 1, nullptr, sizeof(float), sizeof(float),
                            &m_fOffsetScale, false);
    spMap->AddConstantEntry("TinyLength", uiVector, 0, 54, 1, nullptr, sizeof(TINY_LENGTH), sizeof(float),
                            TINY_LENGTH, true);
    // Fills registers 2 to 5, right below the eye position at 6.
    spMap->AddPredefinedEntry("WorldViewProjTranspose", 0, 2, nullptr);
    SetVertexConstantMap(spMap);
    return true;
}

// Returns at once when already set up for the same renderer. A failed first call leaves no pass,
// and UpdatePipeline then uses the default shader.
bool ReflectionShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DDefaultShader::Initialize(pkRenderer))
        return false;
    NiD3DStateBlock* pkStates = GetRenderStateGroup();
    pkStates->SetRenderState(D3DRS_LIGHTING, 0, true);
    // Turns off coordinate wrapping for sets 0 and 3, so they are interpolated directly and not
    // the short way round the texture.
    pkStates->SetRenderState(D3DRS_WRAP0, 0, true);
    pkStates->SetRenderState(D3DRS_WRAP3, 0, true);
    // The vertex program writes the fog value.
    pkStates->SetRenderState(D3DRS_FOGENABLE, 1, true);
    pkStates->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE, true);
    pkStates->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE, true);

    ObjectRef<NiDX9VertexLayout> spLayout = NiDX9VertexLayout::Create(pkRenderer, 3, 1);
    // A position and two coordinate sets, in the order the vertex data must have.
    if (!spLayout || !spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0) ||
        !spLayout->SetParameterEntry(1, 0, SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0) ||
        !spLayout->SetParameterEntry(2, 0, SOURCE_TEXCOORD0 + 1, D3DDECLTYPE_FLOAT2, 0))
        return false;
    SetVertexLayout(spLayout);
    m_spVertexProgram = LoadVertexProgramText(VERTEX_PROGRAM, spLayout->GetD3DDeclaration());
    m_spFresnelProgram = LoadPixelProgram(FRESNEL_PROGRAM);
    m_spConstantProgram = LoadPixelProgram(CONSTANT_PROGRAM);
    // Both pixel programs are required whatever the current mode, because UpdatePipeline may pick
    // either for a later draw.
    if (!m_spVertexProgram || !m_spFresnelProgram || !m_spConstantProgram)
        return false;

    m_spPass = NiD3DRenderPass::Create();
    m_spPass->SetVertexShader(m_spVertexProgram);
    for (uint32_t i = 0; i < STAGE_COUNT; ++i) {
        NiD3DStageState* pkStage = NiD3DStageState::Create();
        // The array holds the reference that keeps the stage alive; the raw pointer is just a
        // shorthand inside the loop.
        m_aspStages[i] = pkStage;
        pkStage->SetTexCoordIndex(i);
        const bool bReflection = i == STAGE_REFLECTION;
        // Clamping makes a distorted coordinate past the edge repeat the edge texel, where
        // wrapping would bring in the opposite side of the reflection. The other stages wrap so
        // that their maps can tile.
        pkStage->SetSamplerState(D3DSAMP_ADDRESSU - 1, bReflection ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP);
        pkStage->SetSamplerState(D3DSAMP_ADDRESSV - 1, bReflection ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP);
        pkStage->SetSamplerState(D3DSAMP_ADDRESSW - 1, D3DTADDRESS_WRAP);
        pkStage->SetSamplerState(D3DSAMP_MAGFILTER - 1, D3DTEXF_LINEAR);
        pkStage->SetSamplerState(D3DSAMP_MINFILTER - 1, D3DTEXF_LINEAR);
        pkStage->SetSamplerState(D3DSAMP_MIPFILTER - 1, i == STAGE_NORMAL_MAP ? D3DTEXF_NONE : D3DTEXF_POINT);
        // These operations matter just for fixed-function texturing; a bound pixel program
        // replaces them.
        pkStage->SetStageState(D3DTSS_COLOROP, i == STAGE_NORMAL_MAP ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_ALPHAOP, i == STAGE_NORMAL_MAP ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
        m_spPass->SetStage(i, pkStage);
    }
    return SetupGeometry(nullptr);
}

int ReflectionShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    m_bDrawsWithPrograms = m_bEnabled && m_spPass && m_spReflection && m_spNormalMap;
    if (!m_bDrawsWithPrograms)
        return NiD3DDefaultShader::UpdatePipeline(kArgs);
    // The default path may have left passes of its own from an earlier draw, so the list is
    // rebuilt with this shader's single pass.
    RemoveAllPasses();
    m_aspStages[STAGE_NORMAL_MAP]->SetTexture(m_spNormalMap);
    m_aspStages[STAGE_REFLECTION]->SetTexture(m_spReflection);
    // Chosen anew for a draw, so a change of mode needs no second Initialize.
    m_spPass->SetPixelShader(m_bConstantAlphaMode ? m_spConstantProgram : m_spFresnelProgram);
    AddPass(m_spPass);
    return 0;
}

// The caller must have checked m_pkRenderState, which is used here without a test.
void ReflectionShader::WriteVertexConstant(uint32_t uiRegister, float fX, float fY, float fZ, float fW)
{
    const float afValue[4] = {fX, fY, fZ, fW};
    m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, uiRegister, afValue, 1);
}

// Writes the constants that change between draws, then goes on to the base class in either case.
// When UpdatePipeline chose the default shader, nothing is written and the scroll does not
// advance.
int ReflectionShader::SetupShaderPrograms(const NiD3DShaderArgs& kArgs)
{
    if (m_bDrawsWithPrograms && m_pkRenderState && m_pkD3DRenderer) {
        float afPhase[4], afWave[4];
        WaveConstants(m_kWaves, m_fTime, afPhase, afWave);
        WriteVertexConstant(C_PHASE, afPhase[0], afPhase[1], afPhase[2], afPhase[3]);
        WriteVertexConstant(C_HEIGHT, 0, 0, -m_fHeight, 0);
        // The elapsed time is measured from the last draw that got here, so drawing twice at the
        // same time passes zero the second time.
        m_fScrollOffset = AdvanceScroll(m_fScrollOffset, m_fTime - m_fPreviousTime, m_fScrollSpeed);
        m_fPreviousTime = m_fTime;
        WriteVertexConstant(C_SCROLL, 0, m_fScrollOffset, 0, 0);
        WriteVertexConstant(C_WAVE, afWave[0], afWave[1], afWave[2], afWave[3]);
        // These are the two terms of linear fog, (end - d) / range. With start 100 and end 500
        // they are 1.25 and 0.0025, so a distance of 300 gives 1.25 - 0.75 = 0.5. Equal start and
        // end would divide by zero, so both terms become 0.
        const float fRange = m_fFogEnd - m_fFogStart;
        WriteVertexConstant(C_FOG, fRange != 0.0f ? m_fFogEnd / fRange : 0.0f, fRange != 0.0f ? 1.0f / fRange : 0.0f,
                            0, 0);
        // The eye in the object's model space.
        const D3DMATRIX& kCamera = m_pkD3DRenderer->GetInverseViewMatrix();
        // The fourth row of the inverse view matrix is the camera's position in the world.
        NiVec3 kEye(kCamera._41, kCamera._42, kCamera._43);
        // Undoing the object's transform takes the eye into model space; without a transform,
        // world and model space are treated as the same.
        if (kArgs.m_pkWorld) {
            NiXform kInverse;
            kArgs.m_pkWorld->Invert(kInverse);
            kEye = kInverse.Apply(kEye);
        }
        // Added after the inverse, so the offset is in model units and axes, as is the height
        // added to z below.
        if (m_kEyeOffset.x != 0.0f || m_kEyeOffset.y != 0.0f || m_kEyeOffset.z != 0.0f)
            kEye = kEye + m_kEyeOffset;
        WriteVertexConstant(C_EYE, kEye.x, kEye.y, kEye.z + m_fEyeHeightOffset, 1);
        if (m_bConstantAlphaMode) {
            // One value fills all four components, so the program may read it from whichever it
            // likes. The Fresnel mode leaves this register unwritten.
            const float afAlpha[4] = {m_fConstantAlpha, m_fConstantAlpha, m_fConstantAlpha, m_fConstantAlpha};
            m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::PIXEL_FLOAT,
                                                             P_CONSTANT_ALPHA, afAlpha, 1);
        }
    }
    return NiD3DDefaultShader::SetupShaderPrograms(kArgs);
}
